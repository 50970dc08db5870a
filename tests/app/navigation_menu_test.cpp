// Menu entries 7 to 10 are the navigation windows.
#include "calculators/window_registry.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

TEST(NavigationMenuEntries, OpenTheirWindows) {
    ResetProgramState();
    QObject owner;
    const auto forms = CreateCalcForms(&owner);
    const char* names[4] = {"frmData7", "frmData8", "frmData9", "frmData10"};
    const char* titles[4] = {"Tracks and distance", "Point from track-distance", "Radial intersection",
                             "Magnetic variation"};
    for (int i = 0; i < 4; ++i) {
        CalcForm* form = forms[7 + i];
        ASSERT_NE(form, nullptr) << 7 + i;
        EXPECT_EQ(form->MenuIndex(), 7 + i);
        EXPECT_EQ(form->FormName(), names[i]);
        EXPECT_EQ(form->Title(), titles[i]);
        EXPECT_TRUE(form->DisablesDatabaseLabel());
        form->Show();
        ASSERT_NE(form->Window(), nullptr);
        EXPECT_EQ(form->Window()->objectName(), names[i]);
        EXPECT_FALSE(Child<QPushButton>(form->Window(), "cmdCalculate")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(form->Window(), "cmdImportInitial")->isEnabled());
        form->Unload();
    }
}

}  // namespace
