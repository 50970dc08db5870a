#include "calculators/tracks_window.h"

#include <QDate>
#include <QGroupBox>
#include <QTemporaryDir>
#include <algorithm>

#include "app/settings.h"
#include "calculators/tracks_calc.h"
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
    EXPECT_EQ(Results(), QStringList({"ND", "ND", "10800", "263.6", "263.6", "10812", "ND", "ND", "10801"}));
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

// A new user (no settings file yet) gets today's variation: WMM2025 for
// 1 January of this year, not the 2005 models.
TEST_F(TracksWindowTest, FreshStartUsesWMM2025ForMagneticTracks) {
    form.Unload();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString savedDir = SettingsDir, savedReadFile = SettingsReadFile;
    SettingsDir = dir.path() + QStringLiteral("/");
    SettingsReadFile.clear();
    ReadSettings();
    SettingsDir = savedDir;
    SettingsReadFile = savedReadFile;
    const int year = std::clamp(QDate::currentDate().year(), 2025, 2029);
    ASSERT_EQ(Settings.DefMVModel, 2);
    ASSERT_EQ(Settings.DefMVYear, year);

    form.Show();
    w = form.Window();
    EXPECT_EQ(Child<QGroupBox>(w, "FrameTRK")->title(),
              QStringLiteral("Track (magvar %1)").arg(year));
    // Paris to New York, magnetic.
    Enter({"48", "51", "", "2", "21", "", "40", "38", "", "73", "46"});
    Click(w, "OptLngd1");
    Click(w, "OptTRK1");
    Click(w, "cmdCalculate");
    TracksInput in;
    in.lat1 = {false, "48", "51", ""};
    in.lon1 = {false, "2", "21", ""};
    in.lat2 = {false, "40", "38", ""};
    in.lon2 = {true, "73", "46", ""};
    in.magnetic = true;
    in.mvModel = 2;
    in.mvYear = year;
    const TracksOutput now = CalculateTracks(in);
    in.mvModel = 0;
    in.mvYear = 2005;
    const TracksOutput then = CalculateTracks(in);
    ASSERT_TRUE(now.calculated);
    QStringList expected;
    for (const std::string& t : now.dataR) expected << QString::fromStdString(t);
    EXPECT_EQ(Results(), expected);
    EXPECT_NE(now.dataR[0], then.dataR[0]);  // Paris: about 3 degrees apart
}

}  // namespace
