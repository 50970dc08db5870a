// "Options and default": the settings it shows, what Save and Cancel do, the
// local-time readout, and choosing a waypoint database.
#include <QComboBox>
#include <QDate>
#include <algorithm>
#include <QScrollBar>

#include "app/frmmenu.h"
#include "app/options_window.h"
#include "navdb/database.h"
#include "navdb/navdb.h"
#include "navdb/navdb_file.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

constexpr std::int32_t kMagic = 0x19070549;
const RawRecord kLfpg{373400640, (49 * 36000) * 256, (2 * 36000) * 256};

class Host : public FakeHost {
public:
    int interval = -1;
    QString label;
    void SetTimerInterval(int ms) override { interval = ms; }
    void SetLabelDBText(const QString& text) override { label = text; }
};

class Dialogs : public FileDialogService {
public:
    FileChoice answer;
    QString title;
    FileChoice OpenFile(QWidget*, const QString& t, const QString&, const QString&) override {
        title = t;
        return answer;
    }
};

class OptionsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ReleaseNavDB();
        SetFileDialogs(&dialogs);
        form.SetHost(&host);
    }
    void TearDown() override {
        form.Unload();
        SetFileDialogs(nullptr);
        ReleaseNavDB();
    }
    QWidget* Open() {
        form.Show();
        return form.Window();
    }
    bool Checked(QWidget* w, const char* name) { return Child<QAbstractButton>(w, name)->isChecked(); }

    OptionsWindow form;
    Host host;
    Dialogs dialogs;
    TempFolder files;
};

TEST_F(OptionsWindowTest, ShowsTheSettingsAndCancelChangesNothing) {
    Settings.Synchronize = 0;
    Settings.RemindPosition = 1;
    Settings.AutoUpdateCheck = 1;
    Settings.DefaultUnitSystem = 1;
    Settings.DefMVYear = 2008;
    Settings.DefMVModel = 1;
    Settings.AutoMV = 1;
    Settings.LTOffset = -3;
    const SettingsData before = Settings;
    QWidget* w = Open();
    EXPECT_EQ(w->windowTitle(), "Options and default");
    EXPECT_FALSE(Checked(w, "CheckSynchro"));
    EXPECT_TRUE(Checked(w, "CheckRemindPos"));
    EXPECT_TRUE(Checked(w, "CheckAutoUpdate"));
    EXPECT_TRUE(Checked(w, "OptMetricUS1"));
    EXPECT_EQ(Child<QComboBox>(w, "MVCombo")->currentText(), "2008");
    EXPECT_TRUE(Checked(w, "DefMVOpt1"));
    EXPECT_TRUE(Checked(w, "CheckAutoMV"));
    EXPECT_EQ(Text(w, "LTOffsetLbl"), "-3");
    EXPECT_EQ(Text(w, "LblDBName"), "No active valid database");

    Click(w, "CheckSynchro");
    Click(w, "OptMetricUS0");
    Child<QScrollBar>(w, "LTOff")->setValue(5);
    Click(w, "cmdCancel");
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(Settings.Synchronize, before.Synchronize);
    EXPECT_EQ(Settings.DefaultUnitSystem, 1);
    EXPECT_EQ(Settings.LTOffset, -3);
    EXPECT_EQ(host.interval, -1);
}

TEST_F(OptionsWindowTest, EscapeIsCancel) {
    QWidget* w = Open();
    Click(w, "CheckAutoMV");
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(Settings.AutoMV, 0);
}

TEST_F(OptionsWindowTest, SaveAppliesEverySettingAndTheTimerAtOnce) {
    QWidget* w = Open();
    Click(w, "CheckSynchro");     // 1 -> 0
    Click(w, "CheckRemindPos");   // 0 -> 1
    Click(w, "CheckAutoUpdate");  // 0 -> 1
    Click(w, "OptMetricUS1");
    Child<QComboBox>(w, "MVCombo")->setCurrentIndex(4);
    Click(w, "DefMVOpt1");
    Click(w, "CheckAutoMV");
    Child<QScrollBar>(w, "LTOff")->setValue(12);
    EXPECT_EQ(Text(w, "LTOffsetLbl"), "+12");
    Click(w, "cmdSave");
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(Settings.Synchronize, 0);
    EXPECT_EQ(host.interval, kTimerStartInterval);
    EXPECT_EQ(Settings.RemindPosition, 1);
    EXPECT_EQ(Settings.AutoUpdateCheck, 1);
    EXPECT_EQ(Settings.DefaultUnitSystem, 1);
    EXPECT_EQ(Settings.DefMVYear, 2009);
    EXPECT_EQ(Settings.DefMVModel, 1);
    EXPECT_EQ(Settings.AutoMV, 1);
    EXPECT_EQ(Settings.LTOffset, 12);

    w = Open();
    Click(w, "CheckSynchro");  // 0 -> 1
    Click(w, "cmdSave");
    EXPECT_EQ(host.interval, kTimerSyncInterval);
}

TEST_F(OptionsWindowTest, OffsetReadout) {
    QWidget* w = Open();
    auto* bar = Child<QScrollBar>(w, "LTOff");
    EXPECT_EQ(bar->minimum(), -12);
    EXPECT_EQ(bar->maximum(), 12);
    for (auto [value, text] : {std::pair{5, "+5"}, {0, "0"}, {-3, "-3"}}) {
        bar->setValue(value);
        EXPECT_EQ(Text(w, "LTOffsetLbl"), text);
    }
}

TEST_F(OptionsWindowTest, InvalidDatabaseLeavesNoneActiveEvenWhenCancelled) {
    const std::string bad = files.Write("bad.dat", std::vector<unsigned char>(100, 7));
    dialogs.answer = {QString::fromStdString(bad), QStringLiteral("bad.dat")};
    QWidget* w = Open();
    Click(w, "cmdSetNavDB");
    EXPECT_EQ(dialogs.title, "Default Waypoint Database");
    EXPECT_EQ(Text(w, "LblDBName"), "Invalid Database (error)");
    EXPECT_EQ(host.label, "No active Waypoint Database");
    Click(w, "cmdCancel");
    EXPECT_NE(DBState, 0);
    EXPECT_EQ(Settings.DBPath, "");
}

TEST_F(OptionsWindowTest, ValidDatabaseShowsItsNameInBothLabels) {
    const std::string good =
        files.Write("abc.dat", Image(kMagic, 1, 7, Index({{'L', 1}}), {kLfpg}));
    dialogs.answer = {QString::fromStdString(good), QStringLiteral("abc.dat")};
    QWidget* w = Open();
    Click(w, "cmdSetNavDB");
    EXPECT_EQ(DBState, 0);
    EXPECT_EQ(Text(w, "LblDBName"), "abc (0007)");
    EXPECT_EQ(host.label, "abc (0007)");
    // A cancelled dialog changes nothing.
    dialogs.answer = {};
    host.label.clear();
    Click(w, "cmdSetNavDB");
    EXPECT_EQ(Text(w, "LblDBName"), "abc (0007)");
    EXPECT_EQ(host.label, "");
}

TEST_F(OptionsWindowTest, InfoLabelShowsTheHandPointer) {
    QWidget* w = Open();
    EXPECT_EQ(Child<QLabel>(w, "lblInfo")->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(Text(w, "lblInfo"), "Tirvolo information and update");
}

QStringList Items(QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

TEST_F(OptionsWindowTest, YearListFollowsTheModel) {
    Settings.DefMVModel = 2;
    Settings.DefMVYear = 2027;
    QWidget* w = Open();
    auto* years = Child<QComboBox>(w, "MVCombo");
    EXPECT_EQ(Child<QAbstractButton>(w, "DefMVOpt0")->text(), "IGRF-10");
    EXPECT_EQ(Child<QAbstractButton>(w, "DefMVOpt1")->text(), "WMM2005");
    EXPECT_EQ(Child<QAbstractButton>(w, "DefMVOpt2")->text(), "WMM2025");
    EXPECT_TRUE(Checked(w, "DefMVOpt2"));
    EXPECT_EQ(Items(years), QStringList({"2025", "2026", "2027", "2028", "2029"}));
    EXPECT_EQ(years->currentText(), "2027");
    // An older model: its years, from its first (2027 is not one of them).
    Click(w, "DefMVOpt0");
    EXPECT_EQ(Items(years), QStringList({"2005", "2006", "2007", "2008", "2009"}));
    EXPECT_EQ(years->currentText(), "2005");
    years->setCurrentIndex(3);
    Click(w, "DefMVOpt1");  // WMM2005 has 2008 too: it stays
    EXPECT_EQ(years->currentText(), "2008");
    // Back to WMM2025: this year (today is 2026-12-19).
    Click(w, "DefMVOpt2");
    EXPECT_EQ(years->currentText(),
              QString::number(std::clamp(QDate::currentDate().year(), 2025, 2029)));
    years->setCurrentIndex(4);
    Click(w, "cmdSave");
    EXPECT_EQ(Settings.DefMVModel, 2);
    EXPECT_EQ(Settings.DefMVYear, 2029);
}

TEST_F(OptionsWindowTest, CancelKeepsTheModelAndYear) {
    Settings.DefMVModel = 0;
    Settings.DefMVYear = 2006;
    QWidget* w = Open();
    Click(w, "DefMVOpt2");
    Click(w, "cmdCancel");
    EXPECT_EQ(Settings.DefMVModel, 0);
    EXPECT_EQ(Settings.DefMVYear, 2006);
    w = Open();
    EXPECT_TRUE(Checked(w, "DefMVOpt0"));
    EXPECT_EQ(Child<QComboBox>(w, "MVCombo")->currentText(), "2006");
}

}  // namespace
