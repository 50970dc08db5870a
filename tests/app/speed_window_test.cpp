#include "calculators/speed_window.h"

#include <QScrollBar>

#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

class SpeedWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        form.Show();
        w = form.Window();
        ASSERT_NE(w, nullptr);
    }
    QStringList Results() {
        QStringList r;
        for (int i = 0; i < 6; ++i) r << Text(w, QString("dataR%1").arg(i));
        return r;
    }
    bool CalcEnabled() { return Child<QPushButton>(w, "cmdCalculate")->isEnabled(); }

    SpeedWindow form;
    QWidget* w = nullptr;
};

TEST_F(SpeedWindowTest, CasAtFlightLevel350) {
    EXPECT_EQ(Text(w, "lbldata0"), "CAS (kts)");
    Type(w, "InBox0", "280");
    EXPECT_FALSE(CalcEnabled());
    Type(w, "InBox1", "350");
    ASSERT_TRUE(CalcEnabled());
    Click(w, "cmdCalculate");
    EXPECT_EQ(Results(), QStringList({"280", "473", "0.821", "264", "-24.8", "11259"}));
    Click(w, "OptUnits1");
    EXPECT_EQ(Text(w, "dataR5"), "235.2");
    EXPECT_EQ(Text(w, "lbldata8"), "q (lb/ft2)");
}

TEST_F(SpeedWindowTest, ChangingTheSpeedOptionEmptiesTheBox) {
    Type(w, "InBox0", "280");
    Type(w, "InBox1", "350");
    Click(w, "cmdCalculate");
    Click(w, "Optinput2");
    EXPECT_EQ(Text(w, "InBox0"), "");
    EXPECT_EQ(Text(w, "dataR0"), "");
    EXPECT_EQ(Text(w, "lbldata0"), "Mach number");
    EXPECT_EQ(Child<QLineEdit>(w, "InBox0")->toolTip(), "Mach number (0 to 3.00)");
    EXPECT_FALSE(CalcEnabled());
}

TEST_F(SpeedWindowTest, MachBoxTakesFiveCharactersAndThreeAtMost) {
    Click(w, "Optinput2");
    Type(w, "InBox1", "0");
    Type(w, "InBox0", "2.1234");
    EXPECT_EQ(Text(w, "InBox0"), "2.123");
    for (const char* ok : {"3", "3.0", "0.8"}) {
        Type(w, "InBox0", ok);
        EXPECT_TRUE(CalcEnabled()) << ok;
    }
    Type(w, "InBox0", "3.001");
    EXPECT_FALSE(CalcEnabled());
}

TEST_F(SpeedWindowTest, SupersonicShowsNAForEas) {
    Click(w, "Optinput2");
    Type(w, "InBox0", "1.5");
    Type(w, "InBox1", "400");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "dataR3"), "NA");
    EXPECT_EQ(Text(w, "dataR2"), "1.500");
}

TEST_F(SpeedWindowTest, TemperatureDeviationRecalculatesAtOnce) {
    Type(w, "InBox0", "280");
    Type(w, "InBox1", "350");
    Click(w, "cmdCalculate");
    const QString tas = Text(w, "dataR1");
    Child<QScrollBar>(w, "DISAScroll")->setValue(20);
    EXPECT_EQ(Text(w, "DISAData"), "+20");
    EXPECT_NE(Text(w, "dataR1"), tas);
    EXPECT_EQ(Text(w, "dataR0"), "280");
}

TEST_F(SpeedWindowTest, CommaLocaleMach) {
    form.Unload();
    ResetProgramState(QStringLiteral(","));
    form.Show();
    w = form.Window();
    Click(w, "Optinput2");  // the mode survives reopening, select it anyway
    Type(w, "InBox0", "0.8");
    EXPECT_EQ(Text(w, "InBox0"), "0,8");
    Type(w, "InBox1", "350");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "dataR2"), "0,800");
    EXPECT_EQ(Text(w, "dataR4"), "-26,3");
}

}  // namespace
