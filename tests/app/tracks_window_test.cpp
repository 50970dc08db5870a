#include "calculators/tracks_window.h"

#include <QGroupBox>

#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

class TracksWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        form.Show();
        w = form.Window();
        ASSERT_NE(w, nullptr);
    }
    QStringList Results() {
        QStringList r;
        for (int i = 0; i < 9; ++i) r << Text(w, QString("dataR%1").arg(i));
        return r;
    }
    bool CalcEnabled() { return Child<QPushButton>(w, "cmdCalculate")->isEnabled(); }
    bool Enabled(const char* name) { return Child<QWidget>(w, name)->isEnabled(); }
    void Enter(const QStringList& boxes) {
        for (int i = 0; i < boxes.size(); ++i)
            if (!boxes[i].isEmpty()) Type(w, QString("InBox%1").arg(i), boxes[i]);
    }

    TracksWindow form;
    QWidget* w = nullptr;
};

TEST_F(TracksWindowTest, NorthOneDegreeInEveryModel) {
    EXPECT_EQ(w->objectName(), "frmData7");
    EXPECT_EQ(Child<QGroupBox>(w, "FrameTRK")->title(), "Track (magvar 2005)");
    EXPECT_FALSE(CalcEnabled());
    Enter({"45", "00", "00", "000", "00", "00", "46", "00", "00", "000", "00"});
    ASSERT_TRUE(CalcEnabled());
    Click(w, "cmdCalculate");
    EXPECT_EQ(Results(), QStringList({"360.0", "360.0", "60.00", "360.0", "360.0", "60.00", "000.0",
                                      "000.0", "60.01"}));
    EXPECT_FALSE(Enabled("OptDist2"));  // 111120 m
    EXPECT_FALSE(Enabled("OptDist3"));
    Click(w, "OptDist1");
    EXPECT_EQ(Text(w, "dataR2"), "111.1");
    EXPECT_EQ(Text(w, "dataR8"), "111.1");
    EXPECT_EQ(Text(w, "dataR0"), "360.0");
}

TEST_F(TracksWindowTest, AntipodesAndSamePoint) {
    Enter({"10", "", "", "90", "", "", "10", "", "", "90"});
    Click(w, "OptLatd1");
    Click(w, "OptLngd1");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Results(), QStringList({"ND", "ND", "10800", "263.6", "263.6", "10812", "ND", "ND", "ND"}));
    Click(w, "OptLatd0");  // a hemisphere change clears
    EXPECT_EQ(Text(w, "dataR2"), "");
    Click(w, "OptLngd0");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Results(), QStringList({"ND", "ND", "0", "ND", "ND", "0", "ND", "ND", "0"}));
    EXPECT_TRUE(Enabled("OptDist3"));
    Click(w, "OptDist3");
    EXPECT_EQ(Text(w, "dataR8"), "0");
}

TEST_F(TracksWindowTest, AnyKeyClearsResultsAndReturnsToNM) {
    Enter({"45", "", "", "0", "", "", "45", "5", "", "0"});
    Click(w, "cmdCalculate");
    EXPECT_TRUE(Enabled("OptDist2"));
    Click(w, "OptDist2");
    EXPECT_EQ(Text(w, "dataR2"), "9260");
    Click(w, "OptDist3");
    EXPECT_EQ(Text(w, "dataR2"), "30381");
    Type(w, "InBox11", "1");
    for (const QString& r : Results()) EXPECT_EQ(r, "");
    EXPECT_TRUE(Child<QRadioButton>(w, "OptDist0")->isChecked());
    EXPECT_FALSE(Enabled("OptDist2"));
    EXPECT_FALSE(Enabled("OptDist3"));
}

TEST_F(TracksWindowTest, MagneticAndBackToTrueRecompute) {
    Enter({"48", "51", "", "2", "21", "", "40", "", "", "74"});
    Click(w, "OptLngd1");
    Click(w, "cmdCalculate");
    const QStringList trueTracks = Results();
    Click(w, "OptTRK1");
    const QStringList magnetic = Results();
    EXPECT_NE(magnetic[0], trueTracks[0]);
    EXPECT_EQ(magnetic[2], trueTracks[2]);
    Click(w, "OptTRK0");
    EXPECT_EQ(Results(), trueTracks);
}

TEST_F(TracksWindowTest, ImportButtonsFollowTheDatabaseState) {
    EXPECT_FALSE(Enabled("cmdImportInitial"));
    EXPECT_FALSE(Enabled("cmdImportFinal"));
    form.Unload();
    DBState = 0;
    form.Show();
    w = form.Window();
    EXPECT_TRUE(Enabled("cmdImportInitial"));
    EXPECT_TRUE(Enabled("cmdImportFinal"));
    EXPECT_EQ(Child<QPushButton>(w, "cmdImportFinal")->toolTip(), "Import from database");
}

TEST_F(TracksWindowTest, FrameCaptionFollowsTheSettingsYear) {
    form.Unload();
    Settings.DefMVYear = 2008;
    form.Show();
    w = form.Window();
    EXPECT_EQ(Child<QGroupBox>(w, "FrameTRK")->title(), "Track (magvar 2008)");
}

}  // namespace
