#include "app/options_window.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/about_window.h"
#include "app/conventions.h"
#include "app/frmmenu.h"
#include <algorithm>
#include "app/globals.h"
#include "app/waypoint_database.h"
#include "core/geomag.h"
#include "core/numtext.h"

namespace tirvolo {

namespace {

QGroupBox* Frame(QWidget* parent, const char* name, const QString& caption) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QString::fromLatin1(name));
    return frame;
}

QCheckBox* Check(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QRadioButton* Option(QWidget* parent, QButtonGroup* group, const char* name, int index,
                     const QString& caption) {
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(QString::fromLatin1(name) + QString::number(index));
    group->addButton(option, index);
    return option;
}

}  // namespace

OptionsWindow::OptionsWindow()
    : CalcForm(19, QStringLiteral("frmData19"), QStringLiteral("Options and default")) {}

void OptionsWindow::BuildWindow(QWidget* w) {
    auto* top = new QVBoxLayout(w);

    QGroupBox* program = Frame(w, "FramePgrOptions", QStringLiteral("Program options"));
    auto* programBox = new QVBoxLayout(program);
    CheckSynchro = Check(program, "CheckSynchro", QStringLiteral("Synchronize windows"));
    CheckRemindPos = Check(program, "CheckRemindPos", QStringLiteral("Remind windows position"));
    CheckAutoUpdate = Check(program, "CheckAutoUpdate", QStringLiteral("Auto check for update"));
    for (QCheckBox* c : {CheckSynchro, CheckRemindPos, CheckAutoUpdate}) programBox->addWidget(c);

    QGroupBox* units = Frame(w, "FrameDefUnitSystem", QStringLiteral("Default unit system"));
    auto* unitsBox = new QVBoxLayout(units);
    OptMetricUS = new QButtonGroup(units);
    unitsBox->addWidget(Option(units, OptMetricUS, "OptMetricUS", 0, QStringLiteral("Metric")));
    unitsBox->addWidget(Option(units, OptMetricUS, "OptMetricUS", 1, QStringLiteral("US units")));
    auto* row1 = new QHBoxLayout;
    row1->addWidget(program, 3);
    row1->addWidget(units, 2);
    top->addLayout(row1);

    QGroupBox* mv = Frame(w, "FrameDefMV", QStringLiteral("Magnetic variation"));
    mv->setToolTip(QStringLiteral(
        "Default magnetic variation year and system used in navigation calculations"));
    auto* mvGrid = new QGridLayout(mv);
    auto* year = new QLabel(QStringLiteral("Magvar year"), mv);
    year->setObjectName(QStringLiteral("Lbldata0"));
    MVCombo = new QComboBox(mv);
    MVCombo->setObjectName(QStringLiteral("MVCombo"));
    DefMVOpt = new QButtonGroup(mv);
    CheckAutoMV = Check(mv, "CheckAutoMV", QStringLiteral("Automatic MV calculation  "));
    mvGrid->addWidget(year, 0, 0);
    mvGrid->addWidget(MVCombo, 0, 1);
    // One option per model ("IGRF-10", "WMM2005", "WMM2025"); the year list
    // holds the years of the chosen model.
    auto* models = new QHBoxLayout;
    for (int i = 0; i < MagModelCount(); ++i)
        models->addWidget(Option(mv, DefMVOpt, "DefMVOpt", i, Q(MagModelAt(i).Name())));
    mvGrid->addLayout(models, 1, 0, 1, 2);
    mvGrid->addWidget(CheckAutoMV, 2, 0, 1, 2);
    connect(DefMVOpt, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) FillYears(id, SelectedYear());
    });

    QGroupBox* lt = Frame(w, "FrameLTOffset", QStringLiteral("Local time offset from UTC"));
    auto* ltGrid = new QGridLayout(lt);
    auto* ltCaption = new QLabel(QStringLiteral("LT offset (h)"), lt);
    ltCaption->setObjectName(QStringLiteral("Lbldata1"));
    LTOff = new QScrollBar(Qt::Horizontal, lt);
    LTOff->setObjectName(QStringLiteral("LTOff"));
    LTOff->setRange(-12, 12);
    LTOff->setPageStep(3);
    LTOff->setFocusPolicy(Qt::StrongFocus);
    LTOff->setInvertedControls(false);
    LTOff->setMinimumWidth(120);
    LTOffsetLbl = new QLabel(QStringLiteral("0"), lt);
    LTOffsetLbl->setObjectName(QStringLiteral("LTOffsetLbl"));
    LTOffsetLbl->setMinimumWidth(30);
    LTOffsetLbl->setAlignment(Qt::AlignCenter);
    ltGrid->addWidget(ltCaption, 0, 0);
    ltGrid->addWidget(LTOff, 1, 0);
    ltGrid->addWidget(LTOffsetLbl, 1, 1);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(mv, 3);
    row2->addWidget(lt, 2);
    top->addLayout(row2);

    QGroupBox* db = Frame(w, "FrameDB", QStringLiteral("Active waypoint database"));
    auto* dbRow = new QHBoxLayout(db);
    cmdSetNavDB = new QPushButton(QStringLiteral("Set database"), db);
    cmdSetNavDB->setObjectName(QStringLiteral("cmdSetNavDB"));
    cmdSetNavDB->setAutoDefault(false);
    LblDBName = new QLabel(db);
    LblDBName->setObjectName(QStringLiteral("LblDBName"));
    LblDBName->setAlignment(Qt::AlignCenter);
    SetTextColor(LblDBName, 0x000080);
    dbRow->addWidget(cmdSetNavDB);
    dbRow->addWidget(LblDBName, 1);
    top->addWidget(db);

    lblInfo = new QLabel(QStringLiteral("Tirvolo information and update"), w);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setAlignment(Qt::AlignCenter);
    lblInfo->setCursor(Qt::PointingHandCursor);
    SetTextColor(lblInfo, 0xC00000);
    lblInfo->installEventFilter(this);
    top->addWidget(lblInfo);

    auto* buttons = new QHBoxLayout;
    cmdSave = new QPushButton(QStringLiteral("Save"), w);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setToolTip(QStringLiteral("Save and exit"));
    cmdSave->setAutoDefault(false);
    SetBackColor(cmdSave, 0xC0FFC0);
    cmdSave->setStyleSheet(QStringLiteral("QPushButton { background-color: #c0ffc0; color: black; "
                                          "border: 1px solid #6f9f6f; border-radius: 3px; "
                                          "padding: 4px 12px; }"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), w);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    top->addLayout(buttons);
    SetCancelButton(w, cmdCancel);

    connect(LTOff, &QScrollBar::valueChanged, this,
            [this](int v) { LTOffsetLbl->setText(Q(SignedText(v))); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdSetNavDB, &QPushButton::clicked, this, [this] { cmdSetNavDB_Click(); });
}

void OptionsWindow::FormLoad() {
    CheckSynchro->setChecked(Settings.Synchronize == 1);
    CheckRemindPos->setChecked(Settings.RemindPosition == 1);
    CheckAutoUpdate->setChecked(Settings.AutoUpdateCheck == 1);
    OptMetricUS->button(Settings.DefaultUnitSystem == 1 ? 1 : 0)->setChecked(true);
    const int model = std::clamp<int>(Settings.DefMVModel, 0, MagModelCount() - 1);
    DefMVOpt->button(model)->setChecked(true);
    FillYears(model, Settings.DefMVYear);
    CheckAutoMV->setChecked(Settings.AutoMV == 1);
    LTOff->setValue(Settings.LTOffset);
    LTOffsetLbl->setText(Q(SignedText(LTOff->value())));
    LblDBName->setText(DBState != 0 ? QStringLiteral("No active valid database") : WaypointDb().NavDBDisplayName());
}

void OptionsWindow::FillYears(int model, int year) {
    const MagModel& m = MagModelOf(model);
    if (!m.OffersYear(year)) year = DefaultMagYear(model, QDate::currentDate().year());
    MVCombo->clear();
    for (int y = m.FirstYear(); y <= m.LastYear(); ++y) MVCombo->addItem(QString::number(y));
    MVCombo->setCurrentIndex(year - m.FirstYear());
}

int OptionsWindow::SelectedYear() const {
    bool ok = false;
    const int year = MVCombo->currentText().toInt(&ok);
    return ok ? year : 0;
}

void OptionsWindow::cmdSave_Click() {
    Settings.Synchronize = CheckSynchro->isChecked() ? 1 : 0;
    if (Host()) Host()->SetTimerInterval(Settings.Synchronize == 1 ? kTimerSyncInterval : kTimerStartInterval);
    Settings.RemindPosition = CheckRemindPos->isChecked() ? 1 : 0;
    Settings.AutoUpdateCheck = CheckAutoUpdate->isChecked() ? 1 : 0;
    Settings.AutoMV = CheckAutoMV->isChecked() ? 1 : 0;
    Settings.DefaultUnitSystem = OptMetricUS->checkedId() == 1 ? 1 : 0;
    Settings.DefMVModel = static_cast<std::int16_t>(std::max(0, DefMVOpt->checkedId()));
    Settings.DefMVYear = static_cast<std::int16_t>(SelectedYear());
    Settings.LTOffset = static_cast<std::int16_t>(LTOff->value());
    Unload();
}

void OptionsWindow::cmdSetNavDB_Click() {
    // Takes effect at once, whether the window is then saved or cancelled.
    switch (WaypointDb().ChooseDatabase(Window(), kMenuChooserTitle)) {
        case DatabaseChoice::Cancelled:
            return;
        case DatabaseChoice::Unusable:
            LblDBName->setText(QStringLiteral("Invalid Database (error)"));
            if (Host()) Host()->SetLabelDBText(kNoActiveDatabaseText);
            return;
        case DatabaseChoice::Loaded:
            LblDBName->setText(WaypointDb().NavDBDisplayName());
            if (Host()) Host()->SetLabelDBText(WaypointDb().NavDBDisplayName());
            return;
    }
}

void OptionsWindow::lblInfo_Click() {
    QWidget* menu = Host() ? Host()->MenuWindow() : nullptr;
    ShowAboutAndUpdate(menu);
}

bool OptionsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblInfo && event->type() == QEvent::MouseButtonRelease) {
        lblInfo_Click();
        return true;
    }
    return CalcForm::eventFilter(watched, event);
}

}  // namespace tirvolo
