#include "app/frmmenu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "app/about_window.h"
#include "app/accessibility.h"
#include "app/conventions.h"
#include "app/globals.h"
#include "app/help.h"
#include "app/placement.h"
#include "app/platform.h"
#include "app/prebuilt_images.h"
#include "app/settings.h"
#include "app/startup.h"
#include "app/waypoint_database.h"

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

// The window's font: the largest point size, at most the application font's
// and on its half-point steps, in which every caption fits into an entry
// label with a little room to spare. Text grows with the point size, so one
// measurement at the application font's size tells the size to try; each
// size tried costs a font load, so only the few next to that one are.
QFont MenuFont() {
    QFont font = QApplication::font();
    const int width = Px(kLabelWidth) - 8;
    const int height = Px(kLabelHeight);
    constexpr qreal kStep = 0.5;
    constexpr qreal kFloor = 5.0;  // sizes tried stay above it
    const qreal largest = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
    // Size k is largest - k steps; the smallest one tried is the last above the floor.
    const int lastStep = std::max(0, static_cast<int>(std::ceil((largest - kFloor) / kStep)) - 1);
    const auto sizeAt = [&](int k) { return largest - k * kStep; };
    int widest = 0;
    int lineHeight = 0;
    // Whether every caption and the line height fit at size k.
    const auto fits = [&](int k) {
        font.setPointSizeF(sizeAt(k));
        const QFontMetrics metrics(font);
        widest = 0;
        for (const char* caption : kMenuCaptions)
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromLatin1(caption)));
        lineHeight = metrics.height();
        return widest <= width && lineHeight <= height;
    };
    if (fits(0) || lastStep == 0) return font;
    // The step at or just above the proportional size (rounding in the
    // font's metrics can make it a step too small or too large).
    const qreal scale = std::min(qreal(width) / std::max(widest, 1), qreal(height) / std::max(lineHeight, 1));
    int k = std::clamp(static_cast<int>(std::floor((largest - largest * scale) / kStep)), 1, lastStep);
    if (fits(k)) {
        while (k > 1 && fits(k - 1)) --k;
    } else {
        while (k < lastStep && !fits(k + 1)) ++k;
        k = std::min(k + 1, lastStep);
    }
    font.setPointSizeF(sizeAt(k));
    return font;
}

// The aircraft picture, drawn for the device pixel ratio of the screen the
// window is on, and drawn again when the window moves to a screen of another.
class AircraftLabel : public QLabel {
public:
    explicit AircraftLabel(QWidget* parent) : QLabel(parent) { ShowPicture(); }

protected:
    bool event(QEvent* event) override {
        const bool handled = QLabel::event(event);
        if (event->type() == QEvent::ScreenChangeInternal) ShowPicture();
        return handled;
    }

private:
    void ShowPicture() {
        const QImage image = MenuAircraftImage(devicePixelRatioF());
        if (!pixmap().isNull() && pixmap().devicePixelRatio() == image.devicePixelRatio()) return;
        setPixmap(QPixmap::fromImage(image));
    }
};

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
    // The colour its label shows (made readable against the label's text).
    const QWidget* label = shown_ ? shown_.data() : nullptr;
    painter.setBrush(label ? BackColor(label) : ColorFromNumber(fill_));
    const qreal radius = height() / 3.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// ---- MenuLabel ------------------------------------------------------------

MenuLabel::MenuLabel(QWidget* parent) : QLabel(parent) {
    // A screen reader presses it like a button.
    MarkClickable(this);
}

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
    setObjectName(QStringLiteral("frmMenu"));
    setWindowTitle(kAppTitle);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The labels' tool tips show while a calculator window is the active one.
    setAttribute(Qt::WA_AlwaysShowToolTips);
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
        shape->SetLabel(label);
    }

    TirvoloImage = new AircraftLabel(this);
    TirvoloImage->setObjectName(QStringLiteral("TirvoloImage"));
    TirvoloImage->setGeometry(PxRect(kMargin, kImageTop, kClientWidth - 2 * kMargin, kImageHeight));
    TirvoloImage->setAlignment(Qt::AlignCenter);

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
    // Only the enabled look takes the label colour, so a disabled label still
    // looks disabled.
    SetEnabledTextColor(LabelDB, kLabelDBTextColor);
    LabelDB->onClick = [this] { LabelDB_Click(); };
    TirvoloImage->setAccessibleName(QStringLiteral("Tirvolo"));
    TirvoloImage->setAccessibleDescription(QStringLiteral("Picture of an aircraft"));
}

// ---- Startup and exit -----------------------------------------------------

bool FrmMenu::Form_Load() {
    if (loaded_) return true;
    if (!StartupChecks()) return false;
    InitProgramState();

    // A stored position is pulled back wholly onto the screen (a monitor
    // unplugged since, a file edited by hand); the synchronisation and the
    // exit take the position the window really gets.
    QPoint asked(Px(Settings.IniLeft), Px(Settings.IniTop));
    // One that no screen shows at all goes to the default place.
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary && !PositionVisible(QRect(asked, size()), AvailableScreenAreas()))
        asked = primary->availableGeometry().topLeft();
    PlaceFrameOnScreen(this, asked);
    LastMenuLeft = LeftTwips();
    LastMenuTop = TopTwips();
    HoverItem = -1;
    CurrentCalc = -1;
    lastNormalPos_ = frameGeometry().topLeft();

    CalcForms = formFactory_ ? formFactory_(this) : std::array<CalcForm*, kMenuEntries>{};
    for (CalcForm* form : CalcForms)
        if (form) form->SetHost(this);

    // The configured waypoint database is checked now and loaded at the first
    // timer tick, once the window is on the screen. A file that fails the
    // check is forgotten: DBPath is emptied and so not written back.
    WaypointDb().CheckNavDB();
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
    // A dialog open (the database search, the About window) is answered
    // first; a screen reader can press an entry behind it.
    if (IgnoreClick || QApplication::activeModalWidget()) return;
    if (index == CurrentCalc) {
        // The open window minimised with its own button: its entry brings it back.
        CalcForm* open = OpenForm();
        if (open && open->IsLoaded() && open->IsMinimized()) {
            open->Show();
            refreshCalcBaseline_ = true;
        }
        return;
    }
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
        AnnounceHover();
    }
}

void FrmMenu::AnnounceHover() {
    SetHighlightedEntry(this, HoverItem >= 0 && HoverItem < kMenuEntries ? menutitle[HoverItem] : nullptr);
}

void FrmMenu::menutitle_MouseDown(int, Qt::MouseButton button) { IgnoreClick = button != Qt::LeftButton; }

void FrmMenu::ReleaseHover() {
    if (HoverItem == -1) return;
    if (HoverItem != CurrentCalc) SetItemColor(HoverItem, kColorNormal);
    HoverItem = -1;
    AnnounceHover();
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
    AnnounceHover();
}

// ---- Timer ----------------------------------------------------------------

bool FrmMenu::DeferredStartupWork() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    WaypointDb().LoadNavDB();
    if (DBState != 0) {
        Settings.DBPath.clear();
        LabelDB->setText(kNoWaypointDBText);
    } else {
        WaypointDb().NavDBFileName();
        LabelDB->setText(WaypointDb().NavDBDisplayName());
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
    // A minimised calculator window has no position to follow or to set.
    if (form->IsMinimized()) {
        refreshCalcBaseline_ = true;
        return;
    }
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
    if (!LabelDB->isEnabled() || QApplication::activeModalWidget()) return;
    switch (WaypointDb().ChooseDatabase(this, kMenuChooserTitle)) {
        case DatabaseChoice::Cancelled: return;
        case DatabaseChoice::Unusable: LabelDB->setText(kNoActiveDatabaseText); return;
        case DatabaseChoice::Loaded: LabelDB->setText(WaypointDb().NavDBDisplayName()); return;
    }
}

void FrmMenu::LabelVersion_Click() {
    if (!QApplication::activeModalWidget()) ShowAboutAndUpdate(this);
}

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
        case Qt::Key_F1:
            OpenHelpPage(QString::fromLatin1(kGettingStartedPage));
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
