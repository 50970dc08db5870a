// The coordinate entry group on real widgets, in a small window of its own.
#include "app/coordinate_entry.h"

#include <QVBoxLayout>

#include "app/calcwindow.h"
#include "app/conventions.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

class PointWindow : public CalcWindow {
public:
    PointWindow(bool seconds) : CalcWindow(7, "frmTestPoint", "Point"), seconds_(seconds) {}
    CoordinateEntry* entry = nullptr;
    int hemisphereChanges = 0;
    int pointChanges = 0;
    int calculations = 0;

protected:
    void BuildWindow(QWidget* w) override {
        auto* top = new QVBoxLayout(w);
        CoordinateEntrySpec spec;
        spec.inputs = MakePointInputs(0, seconds_, "Origin latitude", "Origin longitude");
        spec.latCaption = "Initial Lat";
        spec.lonCaption = "Initial Long";
        spec.latOptions = "OptLato";
        spec.lonOptions = "OptLngo";
        spec.importButton = "cmdImportInitial";
        if (!seconds_) spec.partLabels = {"Deg", "Min"};
        entry = MakeCoordinateEntry(w, spec);
        top->addWidget(entry->LatFrame());
        top->addWidget(entry->LonFrame());
        top->addWidget(MakeResult(w, 0));
        top->addWidget(MakeCalculate(w));
        top->addWidget(MakeClose(w));
        connect(entry, &CoordinateEntry::HemisphereChanged, this, [this] { ++hemisphereChanges; });
        connect(entry, &CoordinateEntry::PointChanged, this, [this] { ++pointChanges; });
    }
    void FormLoad() override {
        ResetInputs(seconds_ ? 6 : 4);
        const std::vector<int> optional = seconds_ ? std::vector<int>{1, 2, 4, 5} : std::vector<int>{1, 3};
        for (int i : optional) InputValid[i] = true;
        entry->RefreshImport();
    }
    void Calculate() override {
        ++calculations;
        dataR[0]->setText("shown");
        ResultsShown = true;
    }

private:
    bool seconds_;
};

class CoordinateEntryTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override { SetWaypointChooser({}); }
    void Open(PointWindow& form) {
        form.Show();
        w = form.Window();
        ASSERT_NE(w, nullptr);
    }
    bool CalcEnabled() { return Child<QPushButton>(w, "cmdCalculate")->isEnabled(); }
    QWidget* w = nullptr;
};

TEST_F(CoordinateEntryTest, ControlsNamesAndTips) {
    PointWindow form(true);
    Open(form);
    EXPECT_EQ(Child<QGroupBox>(w, "FrameOptLato")->title(), "Initial Lat");
    EXPECT_EQ(Child<QGroupBox>(w, "FrameOptLngo")->title(), "Initial Long");
    EXPECT_EQ(Child<QLineEdit>(w, "InBox0")->toolTip(), "Origin latitude degrees (0 to 89)");
    EXPECT_EQ(Child<QLineEdit>(w, "InBox5")->toolTip(), "Origin longitude seconds (0 to 59.99)");
    EXPECT_EQ(Child<QLineEdit>(w, "InBox3")->maxLength(), 3);
    EXPECT_EQ(Child<QRadioButton>(w, "OptLato0")->text(), "N");
    EXPECT_EQ(Child<QRadioButton>(w, "OptLato1")->text(), "S");
    EXPECT_EQ(Child<QRadioButton>(w, "OptLngo0")->text(), "E");
    EXPECT_EQ(Child<QRadioButton>(w, "OptLngo1")->text(), "W");
    EXPECT_TRUE(Child<QRadioButton>(w, "OptLato0")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(w, "OptLngo0")->isChecked());
    auto* import = Child<QPushButton>(w, "cmdImportInitial");
    EXPECT_EQ(import->text(), "I");
    EXPECT_EQ(import->toolTip(), "Import from database");
    EXPECT_FALSE(import->isEnabled());
}

TEST_F(CoordinateEntryTest, ImportEnabledOnlyWithALoadedDatabase) {
    for (int state : {-1, 1, 0}) {
        DBState = static_cast<std::int16_t>(state);
        PointWindow form(true);
        Open(form);
        EXPECT_EQ(Child<QPushButton>(w, "cmdImportInitial")->isEnabled(), state == 0) << state;
    }
}

TEST_F(CoordinateEntryTest, TypedBoxesGiveSignedDegrees) {
    PointWindow form(true);
    Open(form);
    EXPECT_FALSE(CalcEnabled());
    Type(w, "InBox0", "48");
    Type(w, "InBox1", "51");
    Type(w, "InBox2", "29.88");
    EXPECT_FALSE(CalcEnabled());
    Type(w, "InBox3", "2");
    EXPECT_TRUE(CalcEnabled());
    EXPECT_NEAR(form.entry->Latitude(), 48 + 51 / 60.0 + 29.88 / 3600, 1e-12);
    EXPECT_EQ(form.entry->Longitude(), 2.0);
    Click(w, "OptLato1");
    Click(w, "OptLngo1");
    EXPECT_NEAR(form.entry->Latitude(), -(48 + 51 / 60.0 + 29.88 / 3600), 1e-12);
    EXPECT_EQ(form.entry->Longitude(), -2.0);
    EXPECT_EQ(form.hemisphereChanges, 2);
}

TEST_F(CoordinateEntryTest, RangesAndKeyFilter) {
    PointWindow form(true);
    Open(form);
    Type(w, "InBox3", "2");
    Type(w, "InBox0", "90");
    EXPECT_FALSE(CalcEnabled());
    Type(w, "InBox0", "89");
    EXPECT_TRUE(CalcEnabled());
    Type(w, "InBox1", "60");
    EXPECT_FALSE(CalcEnabled());
    Child<QLineEdit>(w, "InBox1")->clear();
    EXPECT_TRUE(CalcEnabled());
    Type(w, "InBox2", "59.999");
    EXPECT_EQ(Text(w, "InBox2"), "59.99");
    EXPECT_TRUE(CalcEnabled());
    Type(w, "InBox2", "60");
    EXPECT_FALSE(CalcEnabled());
    Type(w, "InBox2", "1-2a");
    EXPECT_EQ(Text(w, "InBox2"), "12");
    Type(w, "InBox3", "1800");
    EXPECT_EQ(Text(w, "InBox3"), "180");
    EXPECT_FALSE(CalcEnabled());
    Type(w, "InBox4", "1.5");
    EXPECT_EQ(Text(w, "InBox4"), "15");
}

TEST_F(CoordinateEntryTest, EditsClearShownResults) {
    PointWindow form(true);
    Open(form);
    Type(w, "InBox0", "10");
    Type(w, "InBox3", "20");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "dataR0"), "shown");
    Type(w, "InBox1", "5");
    EXPECT_EQ(Text(w, "dataR0"), "");
    EXPECT_FALSE(form.ResultsShown);
}

TEST_F(CoordinateEntryTest, ImportFillsBoxesAndOptionsFromTheChosenWaypoint) {
    DBState = 0;
    QWidget* caller = nullptr;
    SetWaypointChooser([&](QWidget* from, std::int32_t& lat, std::int32_t& lon) {
        caller = from;
        lat = -((48 * 3600 + 43 * 60) * 10 + 305);  // S48 43 30.5
        lon = (2 * 3600 + 23 * 60 + 1) * 10;        // E002 23 01.0
        return true;
    });
    PointWindow form(true);
    Open(form);
    Click(w, "cmdImportInitial");
    EXPECT_EQ(caller, w);
    EXPECT_TRUE(Child<QRadioButton>(w, "OptLato1")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(w, "OptLngo0")->isChecked());
    EXPECT_EQ(Text(w, "InBox0"), "48");
    EXPECT_EQ(Text(w, "InBox1"), "43");
    EXPECT_EQ(Text(w, "InBox2"), "30.5");
    EXPECT_EQ(Text(w, "InBox3"), "2");
    EXPECT_EQ(Text(w, "InBox4"), "23");
    EXPECT_EQ(Text(w, "InBox5"), "1.0");
    EXPECT_TRUE(CalcEnabled());
    EXPECT_NEAR(form.entry->Latitude(), -(48 + 43 / 60.0 + 30.5 / 3600), 1e-12);
}

TEST_F(CoordinateEntryTest, CancelledImportLeavesTheBoxes) {
    DBState = 0;
    SetWaypointChooser([](QWidget*, std::int32_t&, std::int32_t&) { return false; });
    PointWindow form(true);
    Open(form);
    Type(w, "InBox0", "12");
    Click(w, "cmdImportInitial");
    EXPECT_EQ(Text(w, "InBox0"), "12");
    EXPECT_EQ(Text(w, "InBox3"), "");
}

TEST_F(CoordinateEntryTest, WithoutSecondsMinutesAreRoundedAndCommaSeparatorUsed) {
    ResetProgramState(",");
    DBState = 0;
    PointWindow form(false);
    Open(form);
    EXPECT_EQ(w->findChild<QLineEdit*>("InBox4"), nullptr);
    EXPECT_EQ(Child<QLineEdit>(w, "InBox2")->toolTip(), "Origin longitude degrees (0 to 179)");
    form.entry->SetFromDegrees(48 + 43 / 60.0 + 30.5 / 3600, -(89 + 59.5 / 60));
    EXPECT_EQ(Text(w, "InBox0"), "48");
    EXPECT_EQ(Text(w, "InBox1"), "44");
    EXPECT_EQ(Text(w, "InBox2"), "90");
    EXPECT_EQ(Text(w, "InBox3"), "0");
    EXPECT_TRUE(Child<QRadioButton>(w, "OptLngo1")->isChecked());

    PointWindow withSeconds(true);
    form.Unload();
    Open(withSeconds);
    withSeconds.entry->SetFromDegrees(0.5 + 0.5 / 3600, 0);
    EXPECT_EQ(Text(w, "InBox2"), "0,5");
    EXPECT_NEAR(withSeconds.entry->Latitude(), 0.5 + 0.5 / 3600, 1e-12);
}

TEST_F(CoordinateEntryTest, PointChangedOnEveryEditAndHemisphere) {
    PointWindow form(true);
    Open(form);
    const int before = form.pointChanges;
    Type(w, "InBox0", "1");
    EXPECT_EQ(form.pointChanges, before + 1);
    Click(w, "OptLngo1");
    EXPECT_EQ(form.pointChanges, before + 2);
}

}  // namespace

namespace {

TEST_F(CoordinateEntryTest, EnterMovesThroughTheBoxesBeforeTheOptions) {
    PointWindow form(true);
    Open(form);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    Child<QLineEdit>(w, "InBox0")->setFocus(Qt::TabFocusReason);
    for (const char* name : {"InBox1", "InBox2", "InBox3", "InBox4", "InBox5", "OptLato0"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), name);
    }
}

}  // namespace
