#include "calculators/speed_calc.h"
