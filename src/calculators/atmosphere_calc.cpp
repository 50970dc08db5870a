#include "calculators/atmosphere_calc.h"
