// The real program on a real X server with a window manager (Xvfb and
// openbox, started by the fixture), driven with XTest input events. Window
// frames are read from the X server: the client's position on the root window
// less the frame extents the window manager publishes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include <unistd.h>

// Last: Xlib's macros (None, Bool, Status) clash with the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 1000;
// Menu entry i: label 1920 x 240 twips at (100, 180 + 500 i) in the left
// column, (2200, ...) in the right one; 15 twips per pixel.
QPoint EntryCentre(int i) {
    const int column = i / 10, row = i % 10;
    return QPoint((column ? 2200 : 100) / 15 + 64, (180 + 500 * row) / 15 + 8);
}

const char* const kCaptions[20] = {
    "Atmosphere data", "Speed calculations", "Changeover level", "Descent calculator",
    "Density altitude", "Wind calculations", "Turn parameters", "Tracks and distance",
    "Point from track-distance", "Radial intersection", "Magnetic variation", "Sunrise and sunset",
    "Unit conversions", "Stall speed calculation", "Racetrack calculator",
    "Holding entry calculator", "Tiny math calculator", "Airport weather", "Aviation data links",
    "Options and default"};

void Pause(int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }

// Waits until the condition holds or the time is up; returns whether it held.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (condition()) return true;
        Pause(20);
    }
    return condition();
}

// Windows of the program come and go while the test looks at them: a request
// about a window just destroyed is no failure of the test.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

class Desktop {
public:
    bool Start(QString* why) {
        XSetErrorHandler(IgnoreXErrors);
        // Xvfb chooses a free display and writes its number to the pipe.
        int fds[2];
        if (pipe(fds) != 0) return Fail(why, "no pipe");
        xvfb_.setProgram(QStringLiteral("Xvfb"));
        xvfb_.setArguments({QStringLiteral("-displayfd"), QString::number(fds[1]),
                            QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("%1x%2x24").arg(kScreenWidth).arg(kScreenHeight),
                            QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        xvfb_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        xvfb_.start();
        if (!xvfb_.waitForStarted(5000)) {
            close(fds[0]);
            close(fds[1]);
            return Fail(why, "Xvfb does not start (is it installed?)");
        }
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return Fail(why, "Xvfb gave no display number");
        display_ = QStringLiteral(":") + QString::fromStdString(number);
        dpy_ = XOpenDisplay(display_.toLocal8Bit().constData());
        if (!dpy_) return Fail(why, "cannot open the display");
        root_ = DefaultRootWindow(dpy_);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        openbox_.setProcessEnvironment(env);
        openbox_.setProgram(QStringLiteral("openbox"));
        openbox_.setArguments({QStringLiteral("--sm-disable")});
        openbox_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        openbox_.start();
        if (!openbox_.waitForStarted(5000)) return Fail(why, "openbox does not start (is it installed?)");
        if (!WaitFor([this] { return HasWindowManager(); }))
            return Fail(why, "openbox did not take the screen");
        return true;
    }

    ~Desktop() {
        if (dpy_) XCloseDisplay(dpy_);
        for (QProcess* p : {&openbox_, &xvfb_}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(3000)) p->kill();
                p->waitForFinished(1000);
            }
        }
    }

    QString DisplayName() const { return display_; }
    Display* X() const { return dpy_; }

    // Managed client windows, in mapping order.
    std::vector<Window> Clients() const {
        std::vector<Window> out;
        const Atom list = XInternAtom(dpy_, "_NET_CLIENT_LIST", False);
        Atom type;
        int format;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy_, root_, list, 0, 1024, False, XA_WINDOW, &type, &format, &count,
                               &after, &data) == Success &&
            data) {
            auto* windows = reinterpret_cast<Window*>(data);
            out.assign(windows, windows + count);
            XFree(data);
        }
        return out;
    }

    std::string Title(Window w) const {
        const Atom netName = XInternAtom(dpy_, "_NET_WM_NAME", False);
        const Atom utf8 = XInternAtom(dpy_, "UTF8_STRING", False);
        Atom type;
        int format;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::string title;
        if (XGetWindowProperty(dpy_, w, netName, 0, 1024, False, utf8, &type, &format, &count,
                               &after, &data) == Success &&
            data) {
            title.assign(reinterpret_cast<char*>(data), count);
            XFree(data);
        }
        return title;
    }

    long Pid(Window w) const {
        const std::vector<long> v = Cardinals(w, "_NET_WM_PID");
        return v.empty() ? -1 : v[0];
    }

    std::optional<Window> Find(const std::string& title, long pid = -1) const {
        for (Window w : Clients())
            if (Title(w) == title && (pid < 0 || Pid(w) == pid) && Viewable(w)) return w;
        return std::nullopt;
    }

    bool Viewable(Window w) const {
        XWindowAttributes a;
        return XGetWindowAttributes(dpy_, w, &a) && a.map_state == IsViewable;
    }

    // The frame of a client window: its position on the root window less the
    // extents of the decoration the window manager drew around it.
    QRect Frame(Window w) const {
        XSync(dpy_, False);
        XWindowAttributes a;
        if (!XGetWindowAttributes(dpy_, w, &a)) return {};
        int x = 0, y = 0;
        Window child;
        XTranslateCoordinates(dpy_, w, root_, 0, 0, &x, &y, &child);
        std::vector<long> e = Cardinals(w, "_NET_FRAME_EXTENTS");  // left, right, top, bottom
        if (e.size() != 4) e = {0, 0, 0, 0};
        return QRect(x - int(e[0]), y - int(e[2]), a.width + int(e[0] + e[1]),
                     a.height + int(e[2] + e[3]));
    }

    QPoint ClientOrigin(Window w) const {
        int x = 0, y = 0;
        Window child;
        XTranslateCoordinates(dpy_, w, root_, 0, 0, &x, &y, &child);
        return QPoint(x, y);
    }

    void MoveMouse(QPoint p) {
        XTestFakeMotionEvent(dpy_, -1, p.x(), p.y(), 0);
        XFlush(dpy_);
        Pause(30);
    }
    void Click(QPoint p) {
        MoveMouse(p);
        XTestFakeButtonEvent(dpy_, 1, True, 0);
        XTestFakeButtonEvent(dpy_, 1, False, 0);
        XFlush(dpy_);
        Pause(30);
    }
    // Drags with the left button held, in small steps as a hand would.
    void Drag(QPoint from, QPoint to) {
        MoveMouse(from);
        XTestFakeButtonEvent(dpy_, 1, True, 0);
        XFlush(dpy_);
        Pause(50);
        for (int i = 1; i <= 20; ++i) {
            MoveMouse(from + (to - from) * i / 20);
            Pause(10);
        }
        Pause(50);
        XTestFakeButtonEvent(dpy_, 1, False, 0);
        XFlush(dpy_);
        Pause(50);
    }
    void Key(KeySym sym) {
        const KeyCode code = XKeysymToKeycode(dpy_, sym);
        XTestFakeKeyEvent(dpy_, code, True, 0);
        XTestFakeKeyEvent(dpy_, code, False, 0);
        XFlush(dpy_);
        Pause(30);
    }

    void Iconify(Window w) {
        XIconifyWindow(dpy_, w, DefaultScreen(dpy_));
        XFlush(dpy_);
    }
    // Asks the window manager to show and activate a window, as a task bar does.
    void Activate(Window w) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(dpy_, "_NET_ACTIVE_WINDOW", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = 2;  // a pager's request
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(dpy_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XFlush(dpy_);
    }

    bool SaveScreenshot(const QString& path) const {
        XImage* image = XGetImage(dpy_, root_, 0, 0, kScreenWidth, kScreenHeight, AllPlanes, ZPixmap);
        if (!image) return false;
        QImage out(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x)
                out.setPixel(x, y, static_cast<QRgb>(XGetPixel(image, x, y)) | 0xFF000000u);
        XDestroyImage(image);
        QDir().mkpath(QFileInfo(path).absolutePath());
        return out.save(path);
    }

private:
    bool Fail(QString* why, const char* text) {
        *why = QString::fromUtf8(text);
        return false;
    }

    bool HasWindowManager() const {
        return !Cardinals(root_, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
    }

    std::vector<long> Cardinals(Window w, const char* name, Atom kind = XA_CARDINAL) const {
        std::vector<long> out;
        const Atom atom = XInternAtom(dpy_, name, False);
        Atom type;
        int format;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy_, w, atom, 0, 16, False, kind, &type, &format, &count, &after,
                               &data) == Success &&
            data) {
            auto* values = reinterpret_cast<long*>(data);
            out.assign(values, values + count);
            XFree(data);
        }
        return out;
    }

    QProcess xvfb_, openbox_;
    QString display_;
    Display* dpy_ = nullptr;
    Window root_ = 0;
};

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        QString why;
        ASSERT_TRUE(desktop_.Start(&why)) << why.toStdString();
    }

    void TearDown() override {
        for (QProcess* p : programs_) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000)) p->kill();
                p->waitForFinished(2000);
            }
            delete p;
        }
    }

    // Writes the settings the program starts with.
    void WriteSettings(int synchronize, int leftTwips, int topTwips) {
        QDir().mkpath(SettingsDir());
        QFile file(SettingsDir() + QStringLiteral("/Tirvolo.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[Options]\r\nSynchronize=%1\r\nRemindPosition=1\r\n"
                                  "[WinPos]\r\nIniTop=%2\r\nIniLeft=%3\r\n")
                       .arg(synchronize)
                       .arg(topTwips)
                       .arg(leftTwips)
                       .toLatin1());
    }

    QString SettingsDir() const { return home_.filePath(QStringLiteral("settings")); }

    QProcess* StartProgram() {
        auto* p = new QProcess;
        programs_.push_back(p);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), desktop_.DisplayName());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("TIRVOLO_SETTINGS_DIR"), SettingsDir());
        const QString runtime = home_.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("HOME"), home_.path());
        p->setProcessEnvironment(env);
        p->setProgram(QStringLiteral(TIRVOLO_PROGRAM));
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start();
        EXPECT_TRUE(p->waitForStarted(5000));
        return p;
    }

    // Starts the program and waits for its main window.
    Window StartMenu() {
        QProcess* p = StartProgram();
        std::optional<Window> menu;
        EXPECT_TRUE(WaitFor([&] { return (menu = desktop_.Find("Tirvolo", p->processId())).has_value(); }))
            << "no main window";
        if (!menu) return 0;
        SettleOn(*menu);
        return *menu;
    }

    // Waits until a window's frame has stopped moving.
    QRect SettleOn(Window w) {
        QRect last = desktop_.Frame(w);
        int still = 0;
        WaitFor([&] {
            const QRect now = desktop_.Frame(w);
            still = now == last ? still + 1 : 0;
            last = now;
            return still >= 10;  // 200 ms without a change
        });
        return last;
    }

    // Clicks menu entry i; returns the window it opened, if any.
    // The window is the program's other viewable window (its title need not be
    // the entry's caption).
    std::optional<Window> Open(Window menu, int i, int waitMs = 3000) {
        desktop_.Click(desktop_.ClientOrigin(menu) + EntryCentre(i));
        const long pid = desktop_.Pid(menu);
        std::optional<Window> w;
        WaitFor([&] {
            w.reset();
            for (Window c : desktop_.Clients())
                if (c != menu && desktop_.Pid(c) == pid && desktop_.Viewable(c) &&
                    desktop_.Title(c) != "Tirvolo")
                    w = c;
            return w.has_value() && i == CurrentEntry(*w);
        }, waitMs);
        if (w) {
            SettleOn(*w);
            SettleOn(menu);
        }
        return w;
    }

    // The entry whose window this is, by its title ("Tiny calculator" for
    // the entry "Tiny math calculator").
    int CurrentEntry(Window w) const {
        const std::string title = desktop_.Title(w);
        if (title == "Tiny calculator") return 16;
        for (int i = 0; i < 20; ++i)
            if (title == kCaptions[i]) return i;
        return -1;
    }

    void ExpectAttached(Window menu, Window calc, const std::string& what) {
        const QRect m = desktop_.Frame(menu), c = desktop_.Frame(calc);
        EXPECT_EQ(c.top(), m.top()) << what << ": the two tops level";
        EXPECT_EQ(c.left(), m.right() + 1) << what << ": frame against frame";
    }

    QString ScreenshotPath(const QString& name) const {
        return QStringLiteral(TIRVOLO_SCREENSHOT_DIR "/") + name + QStringLiteral(".png");
    }

    QTemporaryDir home_;
    Desktop desktop_;
    std::vector<QProcess*> programs_;
};

TEST_F(DesktopTest, EachWindowOpensLevelAndAdjacentWithoutDrift) {
    for (int synchronize : {1, 0}) {
        SCOPED_TRACE(synchronize ? "Synchronize on" : "Synchronize off");
        WriteSettings(synchronize, 0, 0);
        const Window menu = StartMenu();
        ASSERT_NE(menu, 0u);
        const QRect start = desktop_.Frame(menu);
        EXPECT_EQ(start.topLeft(), QPoint(0, 0));
        std::set<int> opened;
        // Twice round every entry that has a window: no drift from repeated openings.
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < 20; ++i) {
                if (round > 0 && !opened.count(i)) continue;
                const std::optional<Window> calc = Open(menu, i, round == 0 ? 1200 : 3000);
                if (!calc) continue;
                opened.insert(i);
                ExpectAttached(menu, *calc, kCaptions[i]);
                EXPECT_EQ(desktop_.Frame(menu).topLeft(), start.topLeft()) << kCaptions[i];
                if (round == 0 && synchronize == 1) {
                    EXPECT_TRUE(desktop_.SaveScreenshot(
                        ScreenshotPath(QStringLiteral("window-%1").arg(i, 2, 10, QChar('0')))));
                }
            }
        }
        EXPECT_TRUE(opened.count(0) && opened.count(1)) << "Atmosphere and Speed windows must open";
        TearDown();
        programs_.clear();
    }
}

TEST_F(DesktopTest, AtmosphereSpeedAtmosphereFromTheCorner) {
    WriteSettings(1, 0, 0);
    const Window menu = StartMenu();
    ASSERT_NE(menu, 0u);
    for (int i : {0, 1, 0}) {
        const std::optional<Window> calc = Open(menu, i);
        ASSERT_TRUE(calc) << kCaptions[i];
        Pause(300);  // several synchronisation ticks
        EXPECT_EQ(desktop_.Frame(menu).topLeft(), QPoint(0, 0));
        ExpectAttached(menu, *calc, kCaptions[i]);
    }
}

TEST_F(DesktopTest, PlacedByFrameAwayFromTheCorner) {
    WriteSettings(1, 200 * 15, 200 * 15);
    const Window menu = StartMenu();
    ASSERT_NE(menu, 0u);
    EXPECT_EQ(desktop_.Frame(menu).topLeft(), QPoint(200, 200));
    for (int k = 0; k < 4; ++k) {
        const std::optional<Window> calc = Open(menu, k % 2);
        ASSERT_TRUE(calc);
        Pause(200);
        EXPECT_EQ(desktop_.Frame(menu).topLeft(), QPoint(200, 200)) << "opening " << k;
        ExpectAttached(menu, *calc, "opening");
    }
}

TEST_F(DesktopTest, DraggingEitherWindowMovesTheOtherWithSynchronize) {
    WriteSettings(1, 0, 0);
    const Window menu = StartMenu();
    ASSERT_NE(menu, 0u);
    const std::optional<Window> calc = Open(menu, 0);
    ASSERT_TRUE(calc);
    // The main window by its title bar.
    const QRect m = desktop_.Frame(menu);
    desktop_.Drag(QPoint(m.left() + 60, m.top() + 8), QPoint(m.left() + 60 + 300, m.top() + 8 + 150));
    SettleOn(menu);
    SettleOn(*calc);
    EXPECT_EQ(desktop_.Frame(menu).topLeft(), QPoint(300, 150));
    ExpectAttached(menu, *calc, "after dragging the main window");
    // The calculator window by its title bar.
    const QRect c = desktop_.Frame(*calc);
    desktop_.Drag(QPoint(c.left() + 100, c.top() + 8), QPoint(c.left() + 100 + 200, c.top() + 8 + 100));
    SettleOn(*calc);
    SettleOn(menu);
    EXPECT_EQ(desktop_.Frame(*calc).topLeft(), c.topLeft() + QPoint(200, 100));
    ExpectAttached(menu, *calc, "after dragging the calculator window");
}

TEST_F(DesktopTest, WithoutSynchronizeTheWindowsMoveApart) {
    WriteSettings(0, 0, 0);
    const Window menu = StartMenu();
    ASSERT_NE(menu, 0u);
    const std::optional<Window> calc = Open(menu, 1);
    ASSERT_TRUE(calc);
    const QRect before = desktop_.Frame(*calc);
    const QRect m = desktop_.Frame(menu);
    desktop_.Drag(QPoint(m.left() + 60, m.top() + 8), QPoint(m.left() + 60 + 100, m.top() + 8 + 300));
    SettleOn(menu);
    Pause(300);
    EXPECT_EQ(desktop_.Frame(menu).topLeft(), QPoint(100, 300));
    EXPECT_EQ(desktop_.Frame(*calc).topLeft(), before.topLeft());
}

TEST_F(DesktopTest, MinimiseHidesAndRestoreShowsTheWindowInPlace) {
    WriteSettings(1, 0, 0);
    const Window menu = StartMenu();
    ASSERT_NE(menu, 0u);
    const std::optional<Window> calc = Open(menu, 0);
    ASSERT_TRUE(calc);
    desktop_.Iconify(menu);
    EXPECT_TRUE(WaitFor([&] { return !desktop_.Viewable(*calc); })) << "hidden with the main window";
    desktop_.Activate(menu);
    ASSERT_TRUE(WaitFor([&] { return desktop_.Viewable(menu) && desktop_.Viewable(*calc); }))
        << "shown again on restore";
    SettleOn(menu);
    SettleOn(*calc);
    Pause(300);
    EXPECT_EQ(desktop_.Frame(menu).topLeft(), QPoint(0, 0));
    ExpectAttached(menu, *calc, "after restore");
}

TEST_F(DesktopTest, SecondInstanceShowsTheMessageAndEnds) {
    WriteSettings(1, 0, 0);
    const Window menu = StartMenu();
    ASSERT_NE(menu, 0u);
    QProcess* second = StartProgram();
    std::optional<Window> box;
    ASSERT_TRUE(WaitFor([&] {
        for (Window w : desktop_.Clients())
            if (desktop_.Pid(w) == second->processId() && desktop_.Viewable(w)) box = w;
        return box.has_value();
    })) << "no message from the second instance";
    EXPECT_EQ(desktop_.Title(*box), "Tirvolo");
    EXPECT_TRUE(desktop_.SaveScreenshot(ScreenshotPath(QStringLiteral("second-instance"))));
    desktop_.Activate(*box);
    Pause(200);
    desktop_.Key(XK_Return);
    EXPECT_TRUE(second->waitForFinished(5000)) << "the second instance must end";
    EXPECT_EQ(programs_.front()->state(), QProcess::Running) << "the first one goes on";
    EXPECT_TRUE(desktop_.Viewable(menu));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
