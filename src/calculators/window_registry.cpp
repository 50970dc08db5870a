#include "calculators/window_registry.h"

#include "calculators/atmosphere_window.h"
#include "calculators/changeover_window.h"
#include "calculators/density_altitude_window.h"
#include "calculators/descent_window.h"
#include "calculators/speed_window.h"
#include "calculators/stall_window.h"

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
    {13, Create<StallWindow>},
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
