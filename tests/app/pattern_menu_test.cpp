// Menu entries 5, 6, 14 and 15 open the wind, turn, racetrack and holding windows.
#include "calculators/window_registry.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

TEST(PatternMenuEntries, OpenTheirWindows) {
    ResetProgramState();
    QObject owner;
    const auto forms = CreateCalcForms(&owner);
    const struct {
        int entry;
        const char* name;
        const char* title;
    } expected[] = {{5, "frmData5", "Wind calculations"},
                    {6, "frmData6", "Turn parameters"},
                    {14, "frmData14", "Racetrack calculator"},
                    {15, "frmData15", "Holding entry calculator"}};
    for (const auto& e : expected) {
        CalcForm* form = forms[static_cast<size_t>(e.entry)];
        ASSERT_NE(form, nullptr) << e.entry;
        EXPECT_EQ(form->MenuIndex(), e.entry);
        form->Show();
        ASSERT_NE(form->Window(), nullptr);
        EXPECT_EQ(form->Window()->objectName(), e.name);
        EXPECT_EQ(form->Window()->windowTitle(), e.title);
        EXPECT_NE(form->Window()->findChild<QLineEdit*>("InBox0"), nullptr);
        form->Unload();
    }
}

}  // namespace
