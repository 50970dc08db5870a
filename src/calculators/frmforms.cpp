#include "calculators/forms.h"

#include "calculators/frmdata0.h"
#include "calculators/frmdata1.h"

namespace tirvolo {

std::array<CalcForm*, kMenuEntries> CreateCalcForms(QObject* parent) {
    std::array<CalcForm*, kMenuEntries> forms{};
    forms[0] = new AtmosphereWindow;
    forms[1] = new SpeedWindow;
    for (CalcForm* form : forms)
        if (form) form->setParent(parent);
    return forms;
}

}  // namespace tirvolo
