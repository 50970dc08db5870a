#include "calculators/window_registry.h"

#include "calculators/atmosphere_window.h"
#include "calculators/intersection_window.h"
#include "calculators/magvar_window.h"
#include "calculators/point_window.h"
#include "calculators/speed_window.h"
#include "calculators/tracks_window.h"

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
    {7, Create<TracksWindow>},
    {8, Create<PointWindow>},
    {9, Create<IntersectionWindow>},
    {10, Create<MagVarWindow>},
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
