// The real program on a real X server with a window manager (Xvfb and
// openbox, started by the fixture, desktop.h), driven with XTest input events.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QDateTime>
#include <QMetaObject>
#include <QTemporaryDir>
#include <QThread>
#include <set>

#include "support/http_test_server.h"
// Last: Xlib's macros (None, Bool, Status) clash with the headers above.
#include "desktop.h"

namespace {

using namespace tirvolo::desktop;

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

    // A whole-number key of the settings file the program wrote; -1 when missing.
    int IniValue(const QString& key) const {
        QFile file(SettingsDir() + QStringLiteral("/Tirvolo.ini"));
        if (!file.open(QIODevice::ReadOnly)) return -1;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QByteArray t = line.trimmed();
            if (t.startsWith(key.toLatin1() + '=')) return t.mid(key.size() + 1).trimmed().toInt();
        }
        return -1;
    }

    // Closes the main window with its close box and waits for the program to end.
    bool CloseProgram(Window menu) {
        desktop_.CloseWindow(menu);
        return programs_.back()->waitForFinished(10000);
    }

    // The keyboard goes to the window: it is activated and given the focus.
    void Focus(Window w) {
        desktop_.Activate(w);
        Pause(200);
    }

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
        for (const QString& key : extraEnv_.keys()) env.insert(key, extraEnv_.value(key));
        p->setProcessEnvironment(env);
        p->setProgram(QStringLiteral(TIRVOLO_PROGRAM));
        p->setArguments(extraArgs_);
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

    QRect SettleOn(Window w) { return desktop_.Settle(w); }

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
        // On a busy machine the window manager may still be carrying out the
        // last move the program asked for when the frames first look settled.
        WaitFor([&] {
            const QRect m = desktop_.Frame(menu), c = desktop_.Frame(calc);
            return c.top() == m.top() && c.left() == m.right() + 1;
        }, 3000);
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
    // More environment and arguments for the program StartProgram starts.
    QProcessEnvironment extraEnv_;
    QStringList extraArgs_;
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

// A weather server for the program, on a thread of its own: the fixture's
// waits sleep and run no event loop.
class WeatherServerThread {
public:
    WeatherServerThread(const QByteArray& path, const QByteArray& body) {
        thread_.start();
        context_.moveToThread(&thread_);
        QMetaObject::invokeMethod(
            &context_,
            [&] {
                server_ = new tirvolo::testing::HttpTestServer;
                server_->Serve(path, body);
                url_ = server_->Url(QStringLiteral("/data"));
            },
            Qt::BlockingQueuedConnection);
    }
    ~WeatherServerThread() {
        QMetaObject::invokeMethod(&context_, [this] { delete server_; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    QString Url() const { return url_; }

private:
    QThread thread_;
    QObject context_;
    tirvolo::testing::HttpTestServer* server_ = nullptr;
    QString url_;
};

// A TAF of EGLL's usual form, issued 40 minutes ago: IFR under 800 ft,
// becoming MVFR, a chance of rain (IFR) in the evening, CAVOK later.
QByteArray CurrentTaf() {
    const QDateTime issued = QDateTime::currentDateTimeUtc().addSecs(-40 * 60);
    QDateTime start = issued;
    start.setTime(QTime(issued.time().hour(), 0));
    auto dh = [&](int hours) { return start.addSecs(hours * 3600).toString(QStringLiteral("ddHH")).toLatin1(); };
    return issued.toString(QStringLiteral("yyyy/MM/dd HH:mm")).toLatin1() + "\nTAF EGLL " +
           issued.toString(QStringLiteral("ddHHmm")).toLatin1() + "Z " + dh(0) + "/" + dh(24) +
           " 24012KT 9999 BKN008\n      BECMG " + dh(1) + "/" + dh(4) + " BKN012\n      PROB40 TEMPO " + dh(9) +
           "/" + dh(13) + " 2000 +RA\n      FM" + dh(16) + "00 VRB03KT CAVOK\n";
}

// The five windows with pictures, each for a worked example (a longer descent
// and route as well, to show every part of those pictures), typed in and
// calculated as a person would; a screenshot of each is saved.
TEST_F(DesktopTest, PicturesOfTheWorkedExamples) {
    WeatherServerThread server("/data/forecasts/taf/stations/EGLL.TXT", CurrentTaf());
    qputenv("TIRVOLO_WEATHER_URL", server.Url().toLatin1());
    WriteSettings(1, 0, 0);
    const Window menu = StartMenu();
    qunsetenv("TIRVOLO_WEATHER_URL");
    ASSERT_NE(menu, 0u);
    const struct {
        int entry;
        const char* keys;      // typed from the window's first box
        bool calculateButton;  // then click "Calculate" (else the keys did it)
        const char* name;
        KeySym lastKey = NoSymbol;  // pressed after the keys, before "Calculate"
    } cases[] = {
        {5, "100\t360\t20\t90", true, "picture-wind"},
        {14, "120\t180\t20\t90", true, "picture-racetrack"},
        {3, "350\t50\t280\t0.78\t\t\t\t\t ", true, "picture-descent"},
        // Paris N48°51' E002°21' to New York N40°38' W073°47'. Tab runs through
        // a point's boxes (latitude D M S, longitude D M S), then its checked
        // N/S and E/W options; the E and W options stand one above the other,
        // so the Down arrow (not Right) chooses W.
        {7, "48\t51\t\t2\t21\t\t\t\t40\t38\t\t73\t47\t\t\t", true, "picture-tracks", XK_Down},
        {17, "egll\t>\t ", false, "picture-weather"},
        // The calculators' own edge cases: FL100 to FL0 at 2000 fpm (0:05:00),
        // N45 E000 to N46 E000 (60 NM due north).
        {3, "100\t0\t250", true, "picture-descent-fl100"},
        {7, "45\t\t\t0\t\t\t\t\t46\t\t\t0", true, "picture-tracks-45n-46n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Window> calc = Open(menu, c.entry);
        ASSERT_TRUE(calc);
        desktop_.Click(desktop_.ClientOrigin(*calc) + QPoint(2, 2));  // the window has the keyboard
        Pause(200);
        desktop_.Type(c.keys);
        if (c.lastKey != NoSymbol) desktop_.Key(c.lastKey);
        Pause(200);
        const QRect frame = desktop_.Frame(*calc);
        if (c.calculateButton) {
            // "Calculate" is the only light green control once it is enabled.
            const std::optional<QPoint> button = desktop_.FindColour(frame, qRgb(208, 255, 208));
            ASSERT_TRUE(button) << "Calculate is not enabled";
            desktop_.Click(*button);
        }
        Pause(800);
        // The picture is drawn on its light paper.
        EXPECT_TRUE(desktop_.FindColour(frame, qRgb(252, 252, 246), 1));
        EXPECT_TRUE(desktop_.SaveScreenshot(ScreenshotPath(QString::fromLatin1(c.name))));
    }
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

// The Wind window sizes itself to the rows of its mode, whichever mode it
// opened in: every mode's frame has the height that mode has when the
// window opens in it, before and after a calculation.
TEST_F(DesktopTest, WindWindowFollowsItsModeWithoutClipping) {
    WriteSettings(1, 0, 0);
    const Window menu = StartMenu();
    ASSERT_NE(menu, 0u);
    std::optional<Window> wind = Open(menu, 5);
    ASSERT_TRUE(wind);
    const int enroute = desktop_.Frame(*wind).height();  // opened in mode 0
    EXPECT_TRUE(desktop_.SaveScreenshot(ScreenshotPath(QStringLiteral("wind-mode-0"))));

    // The mode options come just before the first box. Shift+Tab reaches one
    // of them, the space bar chooses it, and from a chosen option the arrows
    // choose the one above or below: up to the first option, down to the
    // mode's. Tab leaves the options for the first box.
    const auto chooseMode = [&](int mode) {
        desktop_.Chord({XK_Shift_L}, XK_Tab);
        desktop_.Key(XK_space);
        desktop_.Key(XK_Up);
        desktop_.Key(XK_Up);
        for (int k = 0; k < mode; ++k) desktop_.Key(XK_Down);
        SettleOn(*wind);
        desktop_.Key(XK_Tab);
    };
    chooseMode(1);
    EXPECT_EQ(desktop_.Frame(*wind).height(), enroute) << "Unknown enroute wind has the same rows";
    EXPECT_TRUE(desktop_.SaveScreenshot(ScreenshotPath(QStringLiteral("wind-mode-1"))));
    chooseMode(2);
    const int runwaySwitched = desktop_.Frame(*wind).height();
    EXPECT_LT(runwaySwitched, enroute) << "the runway mode hides three rows";
    EXPECT_TRUE(desktop_.SaveScreenshot(ScreenshotPath(QStringLiteral("wind-mode-2"))));

    // Exit in the runway mode; the window opens again in it.
    desktop_.Key(XK_Escape);
    ASSERT_TRUE(WaitFor([&] { return !desktop_.Viewable(*wind); }));
    wind = Open(menu, 5);
    ASSERT_TRUE(wind);
    const int runway = desktop_.Frame(*wind).height();
    EXPECT_EQ(runwaySwitched, runway) << "no empty gap after leaving an enroute mode";

    // Known enroute wind again, and a calculation.
    chooseMode(0);
    EXPECT_EQ(desktop_.Frame(*wind).height(), enroute) << "the four result rows need their room";
    for (const char* value : {"100", "360", "20", "090"}) {
        desktop_.Type(value);
        desktop_.Key(XK_Tab);
    }
    desktop_.Key(XK_space);  // Calculate, next after the last box
    SettleOn(*wind);
    EXPECT_EQ(desktop_.Frame(*wind).height(), enroute) << "with the results shown";
    EXPECT_TRUE(desktop_.SaveScreenshot(ScreenshotPath(QStringLiteral("wind-after-mode-round-trip"))));
    // The window is attached to the main window all along.
    ExpectAttached(menu, *wind, "after the round trip");
}

// The angle forms of the Unit conversions window show one, two or three
// boxes: the window fits each.
TEST_F(DesktopTest, UnitConversionsFitEveryAngleForm) {
    WriteSettings(1, 0, 0);
    const Window menu = StartMenu();
    ASSERT_NE(menu, 0u);
    const std::optional<Window> units = Open(menu, 12);
    ASSERT_TRUE(units);
    EXPECT_TRUE(desktop_.SaveScreenshot(ScreenshotPath(QStringLiteral("unit-conversions-mode-0"))));
    const int height = desktop_.Frame(*units).height();
    // From the value box: the second unit list, then the angle forms.
    desktop_.Key(XK_Tab);
    desktop_.Key(XK_Tab);
    for (int form = 1; form <= 2; ++form) {
        desktop_.Key(XK_Right);
        SettleOn(*units);
        EXPECT_EQ(desktop_.Frame(*units).height(), height) << "form " << form;
        EXPECT_TRUE(desktop_.SaveScreenshot(
            ScreenshotPath(QStringLiteral("unit-conversions-mode-%1").arg(form))));
    }
    ExpectAttached(menu, *units, "after the angle forms");
}

// A calculator minimised with its own title-bar button comes back from its
// menu entry and with the main window; it cannot be maximised.
TEST_F(DesktopTest, MinimisedCalculatorComesBack) {
    WriteSettings(1, 0, 0);
    const Window menu = StartMenu();
    ASSERT_NE(menu, 0u);
    const std::optional<Window> calc = Open(menu, 0);
    ASSERT_TRUE(calc);
    const QRect frame = desktop_.Frame(*calc);

    desktop_.Iconify(*calc);
    ASSERT_TRUE(WaitFor([&] { return !desktop_.Viewable(*calc); }));
    desktop_.Click(desktop_.ClientOrigin(menu) + EntryCentre(0));
    EXPECT_TRUE(WaitFor([&] { return desktop_.Viewable(*calc); })) << "its entry brings it back";
    SettleOn(*calc);
    ExpectAttached(menu, *calc, "brought back by its entry");

    desktop_.Iconify(*calc);
    ASSERT_TRUE(WaitFor([&] { return !desktop_.Viewable(*calc); }));
    desktop_.Iconify(menu);
    ASSERT_TRUE(WaitFor([&] { return !desktop_.Viewable(menu); }));
    desktop_.Activate(menu);
    EXPECT_TRUE(WaitFor([&] { return desktop_.Viewable(menu) && desktop_.Viewable(*calc); }))
        << "restoring the main window shows it";
    SettleOn(menu);
    SettleOn(*calc);
    ExpectAttached(menu, *calc, "shown with the main window");

    desktop_.Maximize(*calc);
    Pause(500);
    SettleOn(*calc);
    SettleOn(menu);
    EXPECT_EQ(desktop_.Frame(*calc).size(), frame.size()) << "not maximised";
    EXPECT_EQ(desktop_.Frame(menu).topLeft(), QPoint(0, 0)) << "the main window stays on the screen";
    ExpectAttached(menu, *calc, "after the maximise request");
}

// A remembered position off the screen is pulled back wholly onto it, and
// the position stored at exit is where the window really was.
TEST_F(DesktopTest, RememberedPositionIsPulledOntoTheScreen) {
    const QRect screen(0, 0, kScreenWidth, kScreenHeight);
    struct Case {
        int left, top;  // twips
    };
    for (const Case c : {Case{30000, 30000}, Case{(kScreenWidth - 100) * 15, (kScreenHeight - 60) * 15},
                         Case{(kScreenWidth - 150) * 15, 0}}) {
        SCOPED_TRACE(QStringLiteral("%1, %2").arg(c.left).arg(c.top).toStdString());
        WriteSettings(1, c.left, c.top);
        const Window menu = StartMenu();
        ASSERT_NE(menu, 0u);
        const QRect frame = desktop_.Frame(menu);
        EXPECT_TRUE(screen.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " "
                                            << frame.width() << "x" << frame.height();
        if (c.left < 30000) {
            // Partly visible: pulled in no further than needed.
            EXPECT_EQ(frame.right(), kScreenWidth - 1);
            if (c.top > 0) {
                EXPECT_EQ(frame.bottom(), kScreenHeight - 1);
            }
        }
        ASSERT_TRUE(CloseProgram(menu));
        EXPECT_EQ(IniValue(QStringLiteral("IniLeft")), frame.left() * 15);
        EXPECT_EQ(IniValue(QStringLiteral("IniTop")), frame.top() * 15);
        TearDown();
        programs_.clear();
    }
}

// In the Stall speed window, a weight above the MTOW refuses Calculate: the
// button then looks as disabled as it is.
TEST_F(DesktopTest, StallCalculateLooksDisabledAboveTheMtow) {
    WriteSettings(1, 0, 0);
    const Window menu = StartMenu();
    ASSERT_NE(menu, 0u);
    std::optional<Window> stall = Open(menu, 13);
    ASSERT_TRUE(stall);
    // Reference data: the option just before the first box; the window keeps it.
    desktop_.Chord({XK_Shift_L}, XK_Tab);
    desktop_.Key(XK_space);
    desktop_.Key(XK_Escape);
    ASSERT_TRUE(WaitFor([&] { return !desktop_.Viewable(*stall); }));
    stall = Open(menu, 13);
    ASSERT_TRUE(stall);
    for (const char* value : {"60000", "120", "0", "60000"}) {
        desktop_.Type(value);
        desktop_.Key(XK_Tab);
    }
    const QRgb lightGreen = qRgb(0xD0, 0xFF, 0xD0);
    Pause(200);
    EXPECT_GT(desktop_.CountColor(desktop_.Frame(*stall), lightGreen), 200) << "Calculate enabled";
    EXPECT_TRUE(desktop_.SaveScreenshot(ScreenshotPath(QStringLiteral("stall-reference"))));
    desktop_.Chord({XK_Shift_L}, XK_Tab);  // back to the weight, which is selected
    desktop_.Type("60001");
    Pause(200);
    EXPECT_EQ(desktop_.CountColor(desktop_.Frame(*stall), lightGreen), 0)
        << "a refused Calculate keeps the light green";
    EXPECT_TRUE(desktop_.SaveScreenshot(ScreenshotPath(QStringLiteral("stall-above-mtow"))));
}

// A minus sign typed over a selected negative value starts the new value.
TEST_F(DesktopTest, MinusTypedOverASelectionIsKept) {
    WriteSettings(1, 0, 0);
    const Window menu = StartMenu();
    ASSERT_NE(menu, 0u);
    const std::optional<Window> atmosphere = Open(menu, 0);  // the altitude box takes a sign
    ASSERT_TRUE(atmosphere);
    desktop_.Type("-500");
    desktop_.Chord({XK_Control_L}, XK_a);
    desktop_.Type("-5");
    desktop_.Chord({XK_Control_L}, XK_a);
    desktop_.Chord({XK_Control_L}, XK_c);
    EXPECT_EQ(desktop_.ClipboardText(), "-5");
}

// The main window's tool tips show while a calculator window is the active one.
TEST_F(DesktopTest, MenuToolTipsShowBesideAnActiveCalculator) {
    WriteSettings(1, 0, 0);
    const Window menu = StartMenu();
    ASSERT_NE(menu, 0u);
    const std::optional<Window> calc = Open(menu, 1);
    ASSERT_TRUE(calc);
    Focus(*calc);
    const int before = desktop_.UnmanagedViewable();
    // The version label, below the entries and the picture.
    const QRect m = desktop_.Frame(menu);
    const QPoint origin = desktop_.ClientOrigin(menu);
    desktop_.MoveMouse(QPoint(origin.x() + 40, origin.y() + (6340 + 300) / 15));
    desktop_.MoveMouse(QPoint(origin.x() + 45, origin.y() + (6340 + 300) / 15));
    EXPECT_TRUE(WaitFor([&] { return desktop_.UnmanagedViewable() > before; }, 4000))
        << "no tool tip over the version label";
    EXPECT_TRUE(m.isValid());
}


// ---- Through the accessibility tree -------------------------------------
// The program on a D-Bus session with the AT-SPI bus (both started by the
// fixture), read and driven by tests/e2e/atspi_driver.py as a screen reader
// reads and drives it.

struct AccessibleNode {
    QString role, name, description, text;
    bool hasText = false;
    QStringList states, actions;
    QRect extents;
    std::vector<AccessibleNode> children;

    bool Has(const char* state) const { return states.contains(QString::fromLatin1(state)); }
    bool Showing() const { return Has("showing"); }
    static AccessibleNode From(const QJsonObject& o) {
        AccessibleNode n;
        n.role = o.value(QStringLiteral("role")).toString();
        n.name = o.value(QStringLiteral("name")).toString();
        n.description = o.value(QStringLiteral("description")).toString();
        n.hasText = o.contains(QStringLiteral("text"));
        n.text = o.value(QStringLiteral("text")).toString();
        for (const QJsonValue& s : o.value(QStringLiteral("states")).toArray()) n.states << s.toString();
        for (const QJsonValue& a : o.value(QStringLiteral("actions")).toArray()) n.actions << a.toString();
        const QJsonArray e = o.value(QStringLiteral("extents")).toArray();
        if (e.size() == 4) n.extents = QRect(e[0].toInt(), e[1].toInt(), e[2].toInt(), e[3].toInt());
        for (const QJsonValue& c : o.value(QStringLiteral("children")).toArray())
            n.children.push_back(From(c.toObject()));
        return n;
    }
    void Walk(const std::function<void(const AccessibleNode&)>& visit) const {
        visit(*this);
        for (const AccessibleNode& c : children) c.Walk(visit);
    }
};

// Roles of the controls a user reaches: each must have a name.
bool IsControlRole(const QString& role) {
    static const QStringList roles = {
        QStringLiteral("text"),        QStringLiteral("push button"), QStringLiteral("radio button"),
        QStringLiteral("check box"),   QStringLiteral("scroll bar"),  QStringLiteral("combo box"),
        QStringLiteral("list"),        QStringLiteral("spin button"), QStringLiteral("tree"),
        QStringLiteral("tree table"),  QStringLiteral("table"),       QStringLiteral("slider"),
        QStringLiteral("date editor"), QStringLiteral("toggle button")};
    return roles.contains(role);
}

// A result field: a label that is a value, read through its text.
bool IsResultNode(const AccessibleNode& n) {
    // The state's name as the accessibility bus spells it ("read only").
    return n.role == QStringLiteral("label") && n.hasText && (n.Has("read only") || n.Has("read-only"));
}

class AccessibleDesktopTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (HasFatalFailure()) return;
        // A session bus of the test's own; the AT-SPI bus launched on it.
        bus_.setProgram(QStringLiteral("dbus-daemon"));
        bus_.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"),
                           QStringLiteral("--print-address=1")});
        bus_.start();
        ASSERT_TRUE(bus_.waitForStarted(5000)) << "dbus-daemon does not start (is dbus installed?)";
        ASSERT_TRUE(WaitFor([&] { return bus_.canReadLine() || (bus_.waitForReadyRead(100) && bus_.canReadLine()); }, 5000));
        address_ = QString::fromUtf8(bus_.readLine()).trimmed();
        ASSERT_FALSE(address_.isEmpty());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
        env.insert(QStringLiteral("DISPLAY"), desktop_.DisplayName());
        env.insert(QStringLiteral("HOME"), home_.path());
        launcher_.setProcessEnvironment(env);
        launcher_.setProgram(QStringLiteral("/usr/libexec/at-spi-bus-launcher"));
        launcher_.setArguments({QStringLiteral("--launch-immediately")});
        launcher_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        launcher_.start();
        ASSERT_TRUE(launcher_.waitForStarted(5000)) << "the AT-SPI bus does not start (is at-spi2-core installed?)";
        extraEnv_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
        extraEnv_.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        driver_.setProcessEnvironment(env);
        driver_.setProgram(QStringLiteral("/usr/bin/python3"));
        driver_.setArguments({QStringLiteral(TIRVOLO_ATSPI_DRIVER)});
        driver_.setProcessChannelMode(QProcess::SeparateChannels);
        driver_.setReadChannel(QProcess::StandardOutput);
        driver_.start();
        ASSERT_TRUE(driver_.waitForStarted(5000));
    }

    void TearDown() override {
        if (driver_.state() != QProcess::NotRunning) {
            driver_.write("quit\n");
            if (!driver_.waitForFinished(3000)) driver_.kill();
        }
        DesktopTest::TearDown();
        programs_.clear();
        for (QProcess* p : {&launcher_, &bus_}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(3000)) p->kill();
                p->waitForFinished(1000);
            }
        }
    }

    // One command to the driver and its answer.
    QJsonObject Ask(const QString& command) {
        driver_.write(command.toUtf8() + '\n');
        QElapsedTimer clock;
        clock.start();
        while (!driver_.canReadLine() && clock.elapsed() < 30000) driver_.waitForReadyRead(200);
        if (!driver_.canReadLine()) {
            ADD_FAILURE() << "the AT-SPI driver gave no answer to " << command.toStdString() << ": "
                          << driver_.readAllStandardError().toStdString();
            return {};
        }
        return QJsonDocument::fromJson(driver_.readLine()).object();
    }

    bool Press(const QString& name) {
        const QJsonObject answer = Ask(QStringLiteral("press ") + name);
        EXPECT_TRUE(answer.value(QStringLiteral("ok")).toBool())
            << name.toStdString() << ": " << answer.value(QStringLiteral("why")).toString().toStdString();
        return answer.value(QStringLiteral("ok")).toBool();
    }

    std::vector<AccessibleNode> Windows() {
        std::vector<AccessibleNode> out;
        for (const QJsonValue& w : Ask(QStringLiteral("dump")).value(QStringLiteral("windows")).toArray())
            out.push_back(AccessibleNode::From(w.toObject()));
        return out;
    }

    // The program's showing window of that title, waited for.
    std::optional<AccessibleNode> WindowTitled(const QString& title, int timeoutMs = 8000) {
        std::optional<AccessibleNode> found;
        WaitFor([&] {
            for (const AccessibleNode& w : Windows())
                if (w.name == title && w.Showing()) {
                    found = w;
                    return true;
                }
            return false;
        }, timeoutMs);
        return found;
    }

    // Every control named, of the expected role, its name a caption of the
    // window where it has one, inside the window and clear of the others.
    void ExpectAccessible(const AccessibleNode& window) {
        const std::string where = window.name.toStdString();
        QStringList captions;
        std::vector<const AccessibleNode*> controls;
        window.Walk([&](const AccessibleNode& n) {
            if (!n.Showing()) return;
            if (n.role == QStringLiteral("label") && !IsResultNode(n) && !n.name.isEmpty())
                captions << QString(n.name).remove(QLatin1Char(':')).trimmed();
            if (IsControlRole(n.role) || IsResultNode(n)) controls.push_back(&n);
        });
        EXPECT_FALSE(controls.empty()) << where;
        for (const AccessibleNode* c : controls) {
            const std::string what = where + ": " + c->role.toStdString() + " \"" +
                                     c->name.toStdString() + "\"";
            EXPECT_FALSE(c->name.trimmed().isEmpty()) << where << ": a " << c->role.toStdString()
                                                      << " without a name (description \""
                                                      << c->description.toStdString() << "\")";
            if (IsResultNode(*c) && !c->name.isEmpty()) {
                EXPECT_TRUE(captions.contains(QString(c->name).remove(QLatin1Char(':')).trimmed()) ||
                            !c->description.isEmpty())
                    << what << ": a result is named by its caption";
            }
            if (c->role == QStringLiteral("push button")) {
                EXPECT_TRUE(c->actions.contains(QStringLiteral("Press")) || !c->Has("enabled")) << what;
            }
            // Laid out: within the window and clear of every other control.
            if (c->extents.isEmpty()) continue;
            EXPECT_TRUE(window.extents.contains(c->extents))
                << what << " outside its window (clipped)";
        }
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const QRect a = controls[i]->extents, b = controls[j]->extents;
                if (a.isEmpty() || b.isEmpty()) continue;
                EXPECT_FALSE(a.intersects(b))
                    << where << ": \"" << controls[i]->name.toStdString() << "\" overlaps \""
                    << controls[j]->name.toStdString() << "\"";
            }
    }

    static QString TitleOf(int entry) {
        return entry == 16 ? QStringLiteral("Tiny calculator") : QString::fromLatin1(kCaptions[entry]);
    }

    // Opens every entry by pressing it through the tree, checks its window and
    // saves a screenshot of it named prefix-NN.
    void WalkEveryWindow(const QString& prefix) {
        const std::optional<AccessibleNode> menu = WindowTitled(QStringLiteral("Tirvolo"));
        ASSERT_TRUE(menu) << "no main window in the accessibility tree";
        ExpectAccessible(*menu);
        for (int i = 0; i < 20; ++i) {
            SCOPED_TRACE(kCaptions[i]);
            if (!Press(QString::fromLatin1(kCaptions[i]))) continue;
            const std::optional<AccessibleNode> w = WindowTitled(TitleOf(i));
            ASSERT_TRUE(w) << "pressing the entry opens its window";
            EXPECT_EQ(w->role.toStdString(), "frame");
            Pause(300);
            EXPECT_TRUE(desktop_.SaveScreenshot(
                ScreenshotPath(QStringLiteral("%1-%2").arg(prefix).arg(i, 2, 10, QChar('0')))));
            ExpectAccessible(*WindowTitled(TitleOf(i)));
        }
    }

    QProcess bus_, launcher_, driver_;
    QString address_;
};

TEST_F(AccessibleDesktopTest, EveryWindowNamesItsControlsAndTheMenuIsPressed) {
    WriteSettings(1, 0, 0);
    const Window menuWindow = StartMenu();
    ASSERT_NE(menuWindow, 0u);
    const std::optional<AccessibleNode> menu = WindowTitled(QStringLiteral("Tirvolo"));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->role.toStdString(), "frame");
    // The twenty entries: buttons named by their captions, pressed by a screen reader.
    std::set<QString> entries;
    menu->Walk([&](const AccessibleNode& n) {
        if (n.role == QStringLiteral("push button") && n.actions.contains(QStringLiteral("Press")))
            entries.insert(n.name);
    });
    for (const char* caption : kCaptions) EXPECT_TRUE(entries.count(QString::fromLatin1(caption))) << caption;
    EXPECT_TRUE(entries.count(QStringLiteral("Version 2.32")));

    WalkEveryWindow(QStringLiteral("a11y-window"));

    // The highlighted entry is announced as the focused one.
    Focus(menuWindow);
    desktop_.MoveMouse(desktop_.ClientOrigin(menuWindow) + EntryCentre(2));
    desktop_.Key(XK_Down);
    const auto focusedEntry = [&] {
        QString name;
        if (const std::optional<AccessibleNode> m = WindowTitled(QStringLiteral("Tirvolo")))
            m->Walk([&](const AccessibleNode& n) {
                if (n.role == QStringLiteral("push button") && n.Has("focused")) name = n.name;
            });
        return name;
    };
    EXPECT_TRUE(WaitFor([&] { return focusedEntry() == QLatin1String(kCaptions[3]); }, 3000))
        << "focused: " << focusedEntry().toStdString();

    // The About window, opened from the version label.
    ASSERT_TRUE(Press(QStringLiteral("Version 2.32")));
    const std::optional<AccessibleNode> about = WindowTitled(QStringLiteral("About Tirvolo"));
    ASSERT_TRUE(about) << "the About window opens";
    ExpectAccessible(*about);
    EXPECT_TRUE(Press(QStringLiteral("Close")));
}

// At 150 % and 200 %, and on a dark palette, every window lays out whole:
// each control inside its window and clear of the others. The screenshots
// are in build/test/screenshots/ for a person to look at.
class ScaledDesktopTest : public AccessibleDesktopTest,
                          public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        const QString scale = QString::fromLatin1(GetParam());
        if (scale != QLatin1String("dark"))
            desktop_.SetScreenSize(QSize(int(kScreenWidth * scale.toDouble()), int(kScreenHeight * scale.toDouble())));
        AccessibleDesktopTest::SetUp();
        if (scale == QLatin1String("dark"))
            extraArgs_ << QStringLiteral("--palette=dark");
        else
            extraEnv_.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    }
};

TEST_P(ScaledDesktopTest, EveryWindowLaysOutWhole) {
    WriteSettings(1, 0, 0);
    ASSERT_NE(StartMenu(), 0u);
    const QString scale = QString::fromLatin1(GetParam());
    WalkEveryWindow(scale == QLatin1String("dark")
                        ? QStringLiteral("dark-window")
                        : QStringLiteral("scale-%1-window").arg(int(scale.toDouble() * 100)));
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledDesktopTest, ::testing::Values("1.5", "2", "dark"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             const std::string s = info.param;
                             return s == "1.5" ? std::string("At150") : s == "2" ? std::string("At200") : std::string("DarkPalette");
                         });

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
