#include "app/frmmenu.h"

#include "app/placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <cmath>

#include "app/about_window.h"
#include "app/conventions.h"
#include "app/globals.h"
#include "app/placement.h"
#include "app/platform.h"
#include "app/settings.h"
#include "app/startup.h"
#include "navdb/database.h"

// The resources live in a static library: nothing would pull them into the
// program unless they are registered by name.
static void InitMenuResources() { Q_INIT_RESOURCE(tirvolo); }

namespace tirvolo {

const std::array<const char*, kMenuEntries> kMenuCaptions = {
    "Atmosphere data",        "Speed calculations",   "Changeover level",
    "Descent calculator",     "Density altitude",     "Wind calculations",
    "Turn parameters",        "Tracks and distance",  "Point from track-distance",
    "Radial intersection",    "Magnetic variation",   "Sunrise and sunset",
    "Unit conversions",       "Stall speed calculation", "Racetrack calculator",
    "Holding entry calculator", "Tiny math calculator", "Airport weather",
    "Aviation data links",    "Options and default",
};

namespace {

// Layout in twips.
constexpr int kEntriesPerColumn = 10;
constexpr int kLabelLeft[2] = {100, 2200};
constexpr int kLabelTop0 = 180;
constexpr int kLabelStep = 500;
constexpr int kLabelWidth = 1920;
constexpr int kLabelHeight = 240;
constexpr int kShapeOffsetLeft = 40;
constexpr int kShapeOffsetTop = 80;
constexpr int kShapeWidth = 2000;
constexpr int kShapeHeight = 375;
constexpr int kClientWidth = 4220;
constexpr int kImageTop = 5060;
constexpr int kImageHeight = 1200;
constexpr int kFramesTop = 6340;
constexpr int kFramesHeight = 600;
constexpr int kClientHeight = 7020;
constexpr int kMargin = 60;
constexpr int kFrameGap = 80;
constexpr int kVersionFrameWidth = 1340;

constexpr unsigned kOptionsCaptionColor = 0x004080;
constexpr unsigned kLabelDBTextColor = 0x808000;
constexpr int kOptionsEntry = 19;
constexpr int kLastEntry = kMenuEntries - 1;

int Px(int twips) { return static_cast<int>(std::lround(twips / double(kTwipsPerPixel))); }
QRect PxRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

QString VersionText() {
    return QStringLiteral("Version %1.%2").arg(kVersionMajor).arg(kVersionMinor, 2, 10, QLatin1Char('0'));
}

// The window's font: the largest point size, at most the application font's,
// in which every caption fits into an entry label with a little room to spare.
QFont MenuFont() {
    QFont font = QApplication::font();
    const int width = Px(kLabelWidth) - 8;
    const int height = Px(kLabelHeight);
    for (qreal size = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0; size > 5.0; size -= 0.5) {
        font.setPointSizeF(size);
        const QFontMetrics metrics(font);
        bool fits = metrics.height() <= height;
        for (const char* caption : kMenuCaptions)
            fits = fits && metrics.horizontalAdvance(QString::fromLatin1(caption)) <= width;
        if (fits) break;
    }
    return font;
}

}  // namespace

// ---- MenuShape ------------------------------------------------------------

MenuShape::MenuShape(QWidget* parent) : QWidget(parent), fill_(kColorNormal) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MenuShape::SetFillColor(unsigned color) {
    if (fill_ == color) return;
    fill_ = color;
    update();
}

void MenuShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(64, 64, 64), 1));
    painter.setBrush(ColorFromNumber(fill_));
    const qreal radius = height() / 3.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// ---- MenuLabel ------------------------------------------------------------

MenuLabel::MenuLabel(QWidget* parent) : QLabel(parent) {}

void MenuLabel::mouseMoveEvent(QMouseEvent* event) {
    if (!onMove) {
        event->ignore();
        return;
    }
    onMove();
    event->accept();
}

void MenuLabel::mousePressEvent(QMouseEvent* event) {
    if (onPress) onPress(event->button());
    event->accept();
}

void MenuLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (onClick && rect().contains(event->position().toPoint())) onClick();
}

// ---- FrmMenu --------------------------------------------------------------

FrmMenu::FrmMenu(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    InitMenuResources();
    setObjectName(QStringLiteral("frmMenu"));
    setWindowTitle(kAppTitle);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setFont(MenuFont());
    BuildControls();
    setFixedSize(Px(kClientWidth), Px(kClientHeight));

    Tirvolo_Timer = new QTimer(this);
    Tirvolo_Timer->setObjectName(QStringLiteral("Tirvolo_Timer"));
    Tirvolo_Timer->setInterval(kTimerStartInterval);
    connect(Tirvolo_Timer, &QTimer::timeout, this, [this] { Tirvolo_Timer_Timer(); });
}

FrmMenu::~FrmMenu() = default;

void FrmMenu::BuildControls() {
    for (int i = 0; i < kMenuEntries; ++i) {
        const int column = i / kEntriesPerColumn;
        const int row = i % kEntriesPerColumn;
        const int labelLeft = kLabelLeft[column];
        const int labelTop = kLabelTop0 + row * kLabelStep;

        auto* shape = new MenuShape(this);
        shape->setObjectName(QStringLiteral("menushape%1").arg(i));
        shape->setGeometry(PxRect(labelLeft - kShapeOffsetLeft, labelTop - kShapeOffsetTop, kShapeWidth,
                                  kShapeHeight));
        menushape[i] = shape;

        auto* label = new MenuLabel(this);
        label->setObjectName(QStringLiteral("menutitle%1").arg(i));
        label->setText(QString::fromLatin1(kMenuCaptions[i]));
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(PxRect(labelLeft, labelTop, kLabelWidth, kLabelHeight));
        label->setMouseTracking(true);
        SetBackColor(label, kColorNormal);
        if (i == kOptionsEntry) SetTextColor(label, kOptionsCaptionColor);
        label->onMove = [this, i] { menutitle_MouseMove(i); };
        label->onPress = [this, i](Qt::MouseButton button) { menutitle_MouseDown(i, button); };
        label->onClick = [this, i] { menutitle_Click(i); };
        label->raise();
        menutitle[i] = label;
    }

    TirvoloImage = new QLabel(this);
    TirvoloImage->setObjectName(QStringLiteral("TirvoloImage"));
    TirvoloImage->setGeometry(PxRect(kMargin, kImageTop, kClientWidth - 2 * kMargin, kImageHeight));
    TirvoloImage->setAlignment(Qt::AlignCenter);
    TirvoloImage->setPixmap(QPixmap(QStringLiteral(":/aircraft.png")));

    const int navLeft = kMargin + kVersionFrameWidth + kFrameGap;
    FrameVersion = new QGroupBox(this);
    FrameVersion->setObjectName(QStringLiteral("FrameVersion"));
    FrameVersion->setGeometry(PxRect(kMargin, kFramesTop, kVersionFrameWidth, kFramesHeight));
    FrameNavDB = new QGroupBox(this);
    FrameNavDB->setObjectName(QStringLiteral("FrameNavDB"));
    FrameNavDB->setGeometry(PxRect(navLeft, kFramesTop, kClientWidth - kMargin - navLeft, kFramesHeight));

    const auto inner = [](QGroupBox* frame) { return frame->rect().adjusted(3, 3, -3, -3); };

    LabelVersion = new MenuLabel(FrameVersion);
    LabelVersion->setObjectName(QStringLiteral("LabelVersion"));
    LabelVersion->setText(VersionText());
    LabelVersion->setToolTip(QStringLiteral("Information and update"));
    LabelVersion->setAlignment(Qt::AlignCenter);
    LabelVersion->setGeometry(inner(FrameVersion));
    LabelVersion->onClick = [this] { LabelVersion_Click(); };

    LabelDB = new MenuLabel(FrameNavDB);
    LabelDB->setObjectName(QStringLiteral("LabelDB"));
    LabelDB->setToolTip(QStringLiteral("Set waypoint database"));
    LabelDB->setAlignment(Qt::AlignCenter);
    LabelDB->setGeometry(inner(FrameNavDB));
    {
        // Only the enabled look takes the label colour, so a disabled label
        // still looks disabled.
        QPalette p = LabelDB->palette();
        p.setColor(QPalette::Active, QPalette::WindowText, ColorFromNumber(kLabelDBTextColor));
        p.setColor(QPalette::Inactive, QPalette::WindowText, ColorFromNumber(kLabelDBTextColor));
        LabelDB->setPalette(p);
    }
    LabelDB->onClick = [this] { LabelDB_Click(); };
}

// ---- Startup and exit -----------------------------------------------------

bool FrmMenu::Form_Load() {
    if (loaded_) return true;
    if (!StartupChecks()) return false;
    InitProgramState();

    MoveTwips(Settings.IniLeft, Settings.IniTop);
    LastMenuLeft = Settings.IniLeft;
    LastMenuTop = Settings.IniTop;
    // A stored position that no screen shows any more: the default place.
    if (KeepOnScreen(this)) {
        LastMenuLeft = LeftTwips();
        LastMenuTop = TopTwips();
    }
    HoverItem = -1;
    CurrentCalc = -1;
    lastNormalPos_ = frameGeometry().topLeft();

    CalcForms = formFactory_ ? formFactory_(this) : std::array<CalcForm*, kMenuEntries>{};
    for (CalcForm* form : CalcForms)
        if (form) form->SetHost(this);

    // The configured waypoint database is checked now and loaded at the first
    // timer tick, once the window is on the screen. A file that fails the
    // check is forgotten: DBPath is emptied and so not written back.
    CheckNavDB();
    if (DBState != 0) {
        Settings.DBPath.clear();
        LabelDB->setText(kNoActiveDatabaseText);
    } else {
        DBState = -1;
        LabelDB->clear();
    }

    MenuMinimized = false;
    UpdateDone = false;

    loaded_ = true;
    Tirvolo_Timer->setInterval(kTimerStartInterval);
    Tirvolo_Timer->start();
    return true;
}

void FrmMenu::Form_Unload() {
    if (!loaded_) return;
    loaded_ = false;
    Tirvolo_Timer->stop();
    if (CalcForm* form = OpenForm()) form->Unload();
    // A minimised window has no ordinary screen position: keep the last one it
    // had on the screen.
    const QPoint pos = isMinimized() ? lastNormalPos_ : frameGeometry().topLeft();
    StoreWindowPosition(pos.x() * kTwipsPerPixel, pos.y() * kTwipsPerPixel);
    SaveSettingsAtExit();
}

// ---- Entries --------------------------------------------------------------

void FrmMenu::SetItemColor(int index, unsigned color) {
    if (index < 0 || index >= kMenuEntries) return;
    menushape[index]->SetFillColor(color);
    SetBackColor(menutitle[index], color);
}

void FrmMenu::SetLabelDBEnabled(bool enabled) { LabelDB->setEnabled(enabled); }

void FrmMenu::SetLabelDBText(const QString& text) { LabelDB->setText(text); }

void FrmMenu::SetTimerInterval(int ms) { Tirvolo_Timer->setInterval(ms); }

CalcForm* FrmMenu::OpenForm() const {
    if (CurrentCalc < 0 || CurrentCalc >= kMenuEntries) return nullptr;
    return CalcForms[CurrentCalc];
}

void FrmMenu::menutitle_Click(int index) {
    if (IgnoreClick || index == CurrentCalc) return;
    if (index < 0 || index >= kMenuEntries) return;
    CalcForm* form = CalcForms[index];
    if (!form) return;  // no window behind this entry yet

    if (CalcForm* open = OpenForm()) open->Unload();
    SetItemColor(index, kColorOpen);
    CurrentCalc = index;
    if (form->DisablesDatabaseLabel()) SetLabelDBEnabled(false);

    const int left = LeftTwips() + WidthTwips();
    const int top = TopTwips();
    LastCalcLeft = left;
    LastCalcTop = top;
    form->Move(left, top);
    form->Show();
    // Where the window manager finally puts it is the program's doing, not the user's.
    refreshCalcBaseline_ = true;
}

void FrmMenu::menutitle_MouseMove(int index) {
    if (index != CurrentCalc && HoverItem == -1) {
        SetItemColor(index, kColorHighlight);
        HoverItem = static_cast<std::int16_t>(index);
    }
}

void FrmMenu::menutitle_MouseDown(int, Qt::MouseButton button) { IgnoreClick = button != Qt::LeftButton; }

void FrmMenu::ReleaseHover() {
    if (HoverItem == -1) return;
    if (HoverItem != CurrentCalc) SetItemColor(HoverItem, kColorNormal);
    HoverItem = -1;
}

void FrmMenu::Form_MouseMove() { ReleaseHover(); }

void FrmMenu::Form_KeyDown(int key) {
    if (HoverItem == -1) return;
    int step = 0;
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            menutitle_Click(HoverItem);
            return;
        case Qt::Key_Left:
            if (HoverItem == 0) return;
            step = -kEntriesPerColumn;
            break;
        case Qt::Key_Up:
            step = -1;
            break;
        case Qt::Key_Right:
            if (HoverItem == kLastEntry) return;
            step = kEntriesPerColumn;
            break;
        case Qt::Key_Down:
            step = 1;
            break;
        default:
            return;
    }

    if (HoverItem != CurrentCalc) SetItemColor(HoverItem, kColorNormal);
    int item = HoverItem + step;
    if (item < 0) {
        if (key == Qt::Key_Left) item += kLastEntry;
        if (item < 0) item = kLastEntry;
    }
    if (item > kLastEntry) {
        if (key == Qt::Key_Right) item -= kLastEntry;
        if (item > kLastEntry) item = 0;
    }
    HoverItem = static_cast<std::int16_t>(item);
    if (HoverItem != CurrentCalc) SetItemColor(HoverItem, kColorHighlight);
}

// ---- Timer ----------------------------------------------------------------

bool FrmMenu::DeferredStartupWork() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    LoadNavDB();
    if (DBState != 0) {
        Settings.DBPath.clear();
        LabelDB->setText(kNoWaypointDBText);
    } else {
        NavDBFileName();
        LabelDB->setText(NavDBDisplayName());
    }
    LabelDB->repaint();
    // The daily update check; when it offered an update the tick ends here.
    const bool offered = AutomaticUpdateCheck(this);
    QGuiApplication::restoreOverrideCursor();
    return offered;
}

void FrmMenu::Tirvolo_Timer_Timer() {
    if (DBState == -1) {
        if (DeferredStartupWork()) return;
        if (Settings.Synchronize == 1) Tirvolo_Timer->setInterval(kTimerSyncInterval);
    }

    if (HoverItem != -1 && !isMinimized()) {
        if (CursorWindows().WindowUnderCursor() != this) ReleaseHover();
    }

    CalcForm* form = OpenForm();
    if (Settings.Synchronize != 1 || !form || !form->IsLoaded() || isMinimized()) return;
    // Only a move the user made is followed: while a placement of the program's
    // own is settling, and once it has, the positions it led to are taken as
    // the last seen ones.
    if (form->PlacementPending() || PlacementPending(this)) return;
    if (refreshCalcBaseline_) {
        LastCalcLeft = form->LeftTwips();
        LastCalcTop = form->TopTwips();
        refreshCalcBaseline_ = false;
    }
    if (refreshMenuBaseline_) {
        LastMenuLeft = LeftTwips();
        LastMenuTop = TopTwips();
        refreshMenuBaseline_ = false;
    }
    const int menuLeft = LeftTwips();
    const int menuTop = TopTwips();
    if (menuLeft != LastMenuLeft || menuTop != LastMenuTop) {
        form->Move(menuLeft + WidthTwips(), menuTop);
        LastMenuLeft = menuLeft;
        LastMenuTop = menuTop;
        refreshCalcBaseline_ = true;
        return;
    }
    const int calcLeft = form->LeftTwips();
    const int calcTop = form->TopTwips();
    if (calcLeft != LastCalcLeft || calcTop != LastCalcTop) {
        MoveTwips(calcLeft - WidthTwips(), calcTop);
        LastCalcLeft = calcLeft;
        LastCalcTop = calcTop;
        refreshMenuBaseline_ = true;
    }
}

// ---- Labels ---------------------------------------------------------------

void FrmMenu::LabelDB_Click() {
    if (!LabelDB->isEnabled()) return;
    const QString text = ChooseDatabaseFromMenu(this);
    if (!text.isNull()) LabelDB->setText(text);
}

void FrmMenu::LabelVersion_Click() { ShowAboutAndUpdate(this); }

// ---- Geometry and window events -------------------------------------------

int FrmMenu::LeftTwips() const { return frameGeometry().x() * kTwipsPerPixel; }
int FrmMenu::TopTwips() const { return frameGeometry().y() * kTwipsPerPixel; }
int FrmMenu::WidthTwips() const { return frameGeometry().width() * kTwipsPerPixel; }

void FrmMenu::MoveTwips(int leftTwips, int topTwips) {
    PlaceFrame(this, QPoint(Px(leftTwips), Px(topTwips)));
}

void FrmMenu::Form_Resize() {
    CalcForm* form = OpenForm();
    if (isMinimized()) {
        MenuMinimized = true;
        if (form) {
            hiddenCalcLeft_ = form->LeftTwips();
            hiddenCalcTop_ = form->TopTwips();
            form->Hide();
        }
    } else if (MenuMinimized) {
        MenuMinimized = false;
        if (form) {
            // Shown again by its frame where it was, which a window manager
            // does not always do for a window it maps anew.
            form->Move(hiddenCalcLeft_, hiddenCalcTop_);
            form->Show();
            refreshCalcBaseline_ = true;
        }
    }
}

void FrmMenu::mouseMoveEvent(QMouseEvent* event) {
    Form_MouseMove();
    event->accept();
}

void FrmMenu::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
            Form_KeyDown(event->key());
            event->accept();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void FrmMenu::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) Form_Resize();
}

void FrmMenu::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!isMinimized()) lastNormalPos_ = frameGeometry().topLeft();
}

void FrmMenu::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

}  // namespace tirvolo
