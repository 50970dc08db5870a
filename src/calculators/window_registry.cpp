#include "calculators/window_registry.h"

#include "calculators/atmosphere_window.h"
#include "calculators/speed_window.h"
#include "calculators/sunrise_window.h"
#include "calculators/tiny_calculator_window.h"
#include "calculators/unit_conversion_window.h"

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
    {11, Create<SunriseWindow>},
    {12, Create<UnitConversionWindow>},
    {16, Create<TinyCalculatorWindow>},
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
