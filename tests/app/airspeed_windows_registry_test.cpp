// Menu entries 2, 3, 4 and 13 have their windows in the registry.
#include "calculators/window_registry.h"

#include <QObject>

#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

struct RegistryCase {
    int entry;
    const char* name;
    const char* title;
};

class AirspeedWindowsRegistry : public ::testing::TestWithParam<RegistryCase> {};

TEST_P(AirspeedWindowsRegistry, EntryOpensItsWindow) {
    ResetProgramState();
    QObject owner;
    const auto forms = CreateCalcForms(&owner);
    CalcForm* form = forms[static_cast<size_t>(GetParam().entry)];
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->MenuIndex(), GetParam().entry);
    form->Show();
    ASSERT_NE(form->Window(), nullptr);
    EXPECT_EQ(form->Window()->objectName(), GetParam().name);
    EXPECT_EQ(form->Window()->windowTitle(), GetParam().title);
    EXPECT_NE(form->Window()->findChild<QPushButton*>("cmdCalculate"), nullptr);
    form->Unload();
}

INSTANTIATE_TEST_SUITE_P(Entries, AirspeedWindowsRegistry,
                         ::testing::Values(RegistryCase{2, "frmData2", "Changeover level"},
                                           RegistryCase{3, "frmData3", "Descent calculator"},
                                           RegistryCase{4, "frmData4", "Density altitude"},
                                           RegistryCase{13, "frmData13", "Stall speed calculation"}));

}  // namespace
