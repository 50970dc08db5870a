#include "calculators/window_registry.h"

#include "app/options_window.h"

#include "calculators/atmosphere_window.h"
#include "calculators/changeover_window.h"
#include "calculators/density_altitude_window.h"
#include "calculators/descent_window.h"
#include "calculators/holding_window.h"
#include "calculators/intersection_window.h"
#include "calculators/links_window.h"
#include "calculators/magvar_window.h"
#include "calculators/point_window.h"
#include "calculators/racetrack_window.h"
#include "calculators/speed_window.h"
#include "calculators/stall_window.h"
#include "calculators/sunrise_window.h"
#include "calculators/tiny_calculator_window.h"
#include "calculators/tracks_window.h"
#include "calculators/turn_window.h"
#include "calculators/unit_conversion_window.h"
#include "calculators/weather_window.h"
#include "calculators/wind_window.h"

namespace tirvolo {

namespace {

struct WindowEntry {
    int menuIndex;
    CalcForm* (*create)();
};

template <typename Window>
CalcForm* Create() {
    return new Window;
}

// One line per calculator window: its menu entry and its class.
constexpr WindowEntry kWindows[] = {
    {0, Create<AtmosphereWindow>},
    {1, Create<SpeedWindow>},
    {2, Create<ChangeoverWindow>},
    {3, Create<DescentWindow>},
    {4, Create<DensityAltitudeWindow>},
    {5, Create<WindWindow>},
    {6, Create<TurnWindow>},
    {7, Create<TracksWindow>},
    {8, Create<PointWindow>},
    {9, Create<IntersectionWindow>},
    {10, Create<MagVarWindow>},
    {11, Create<SunriseWindow>},
    {12, Create<UnitConversionWindow>},
    {13, Create<StallWindow>},
    {14, Create<RacetrackWindow>},
    {15, Create<HoldingWindow>},
    {16, Create<TinyCalculatorWindow>},
    {17, Create<WeatherWindow>},
    {18, Create<LinksWindow>},
    {19, Create<OptionsWindow>},
};

}  // namespace

std::array<CalcForm*, kMenuEntries> CreateCalcForms(QObject* parent) {
    std::array<CalcForm*, kMenuEntries> forms{};
    for (const WindowEntry& entry : kWindows) {
        CalcForm* form = entry.create();
        form->setParent(parent);
        forms[entry.menuIndex] = form;
    }
    return forms;
}

}  // namespace tirvolo
