#include "calculators/window_registry.h"

#include "calculators/atmosphere_window.h"
#include "calculators/links_window.h"
#include "calculators/speed_window.h"
#include "calculators/weather_window.h"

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
    {17, Create<WeatherWindow>},
    {18, Create<LinksWindow>},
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
