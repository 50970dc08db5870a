// A real X server with a window manager for the desktop tests: Xvfb and
// openbox started by the test, the program's windows read from the X server
// (titles, process ids, frames) and driven with XTest input events. Window
// frames are the client's position on the root window less the frame extents
// the window manager publishes.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QThread>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>
#include <unistd.h>

// Last: Xlib's macros (None, Bool, Status) clash with the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace tirvolo::desktop {


inline constexpr int kScreenWidth = 1600;
inline constexpr int kScreenHeight = 1000;
// Menu entry i: label 1920 x 240 twips at (100, 180 + 500 i) in the left
// column, (2200, ...) in the right one; 15 twips per pixel.
inline QPoint EntryCentre(int i) {
    const int column = i / 10, row = i % 10;
    return QPoint((column ? 2200 : 100) / 15 + 64, (180 + 500 * row) / 15 + 8);
}

inline const char* const kCaptions[20] = {
    "Atmosphere data", "Speed calculations", "Changeover level", "Descent calculator",
    "Density altitude", "Wind calculations", "Turn parameters", "Tracks and distance",
    "Point from track-distance", "Radial intersection", "Magnetic variation", "Sunrise and sunset",
    "Unit conversions", "Stall speed calculation", "Racetrack calculator",
    "Holding entry calculator", "Tiny math calculator", "Airport weather", "Aviation data links",
    "Options and default"};

inline void Pause(int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }

// Waits until the condition holds or the time is up; returns whether it held.
inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000) {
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
inline int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

class Desktop {
public:
    // A screen of another size than the default (scaled windows need more room).
    void SetScreenSize(QSize size) { screen_ = size; }
    QSize ScreenSize() const { return screen_; }

    bool Start(QString* why) {
        XSetErrorHandler(IgnoreXErrors);
        // Xvfb chooses a free display and writes its number to the pipe.
        int fds[2];
        if (pipe(fds) != 0) return Fail(why, "no pipe");
        xvfb_.setProgram(QStringLiteral("Xvfb"));
        xvfb_.setArguments({QStringLiteral("-displayfd"), QString::number(fds[1]),
                            QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("%1x%2x24").arg(screen_.width()).arg(screen_.height()),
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

    // Waits until a window's frame has stopped moving (200 ms without a
    // change); returns where it came to rest.
    QRect Settle(Window w) const {
        QRect last = Frame(w);
        int still = 0;
        WaitFor([&] {
            const QRect now = Frame(w);
            still = now == last ? still + 1 : 0;
            last = now;
            return still >= 10;
        });
        return last;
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
    // Presses a key with modifiers held (XK_Control_L, XK_Shift_L).
    void Chord(std::initializer_list<KeySym> modifiers, KeySym sym) {
        for (KeySym m : modifiers) XTestFakeKeyEvent(dpy_, XKeysymToKeycode(dpy_, m), True, 0);
        const KeyCode code = XKeysymToKeycode(dpy_, sym);
        XTestFakeKeyEvent(dpy_, code, True, 0);
        XTestFakeKeyEvent(dpy_, code, False, 0);
        for (KeySym m : modifiers) XTestFakeKeyEvent(dpy_, XKeysymToKeycode(dpy_, m), False, 0);
        XFlush(dpy_);
        Pause(30);
    }
    // Types digits, minus signs and full stops key by key; also lower-case
    // letters, '\t' for Tab, '>' for the right arrow key and ' ' for Space.
    void Type(const std::string& text) {
        for (char c : text) {
            if (c == '-')
                Key(XK_minus);
            else if (c == '.')
                Key(XK_period);
            else if (c >= 'a' && c <= 'z')
                Key(static_cast<KeySym>(XK_a + (c - 'a')));
            else if (c == '\t')
                Key(XK_Tab);
            else if (c == '>')
                Key(XK_Right);
            else if (c == ' ')
                Key(XK_space);
            else
                Key(static_cast<KeySym>(XK_0 + (c - '0')));
        }
    }

    // The middle of the pixels of a colour inside an area of the screen, if any.
    std::optional<QPoint> FindColour(const QRect& area, QRgb colour, int tolerance = 6) const {
        const QRect a = area.intersected(QRect(0, 0, kScreenWidth, kScreenHeight));
        if (a.isEmpty()) return std::nullopt;
        XImage* image = XGetImage(dpy_, root_, a.x(), a.y(), static_cast<unsigned>(a.width()),
                                  static_cast<unsigned>(a.height()), AllPlanes, ZPixmap);
        if (!image) return std::nullopt;
        long sx = 0, sy = 0, n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = static_cast<QRgb>(XGetPixel(image, x, y));
                if (std::abs(qRed(p) - qRed(colour)) <= tolerance && std::abs(qGreen(p) - qGreen(colour)) <= tolerance &&
                    std::abs(qBlue(p) - qBlue(colour)) <= tolerance) {
                    sx += x;
                    sy += y;
                    ++n;
                }
            }
        XDestroyImage(image);
        if (n == 0) return std::nullopt;
        return QPoint(a.x() + static_cast<int>(sx / n), a.y() + static_cast<int>(sy / n));
    }

    // The text on the clipboard, as another program pasting it gets it.
    std::string ClipboardText() {
        const Window me = XCreateSimpleWindow(dpy_, root_, 0, 0, 1, 1, 0, 0, 0);
        const Atom clipboard = XInternAtom(dpy_, "CLIPBOARD", False);
        const Atom utf8 = XInternAtom(dpy_, "UTF8_STRING", False);
        const Atom into = XInternAtom(dpy_, "TIRVOLO_TEST_PASTE", False);
        XConvertSelection(dpy_, clipboard, utf8, into, me, CurrentTime);
        XFlush(dpy_);
        std::string text;
        bool answered = false;
        WaitFor([&] {
            XEvent e;
            while (XCheckTypedWindowEvent(dpy_, me, SelectionNotify, &e)) {
                answered = true;
                if (e.xselection.property == 0) continue;  // refused
                Atom type;
                int format;
                unsigned long count = 0, after = 0;
                unsigned char* data = nullptr;
                if (XGetWindowProperty(dpy_, me, into, 0, 4096, True, AnyPropertyType, &type,
                                       &format, &count, &after, &data) == Success &&
                    data) {
                    text.assign(reinterpret_cast<char*>(data), count);
                    XFree(data);
                }
            }
            return answered;
        }, 3000);
        XDestroyWindow(dpy_, me);
        return text;
    }

    // Pixels of one colour inside a rectangle of the screen.
    int CountColor(const QRect& area, QRgb color) const {
        const QRect r = area.intersected(QRect(QPoint(0, 0), screen_));
        if (r.isEmpty()) return 0;
        XImage* image = XGetImage(dpy_, root_, r.x(), r.y(), static_cast<unsigned>(r.width()),
                                  static_cast<unsigned>(r.height()), AllPlanes, ZPixmap);
        if (!image) return 0;
        int n = 0;
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x)
                if ((static_cast<QRgb>(XGetPixel(image, x, y)) & 0xFFFFFF) == (color & 0xFFFFFF)) ++n;
        XDestroyImage(image);
        return n;
    }

    // Mapped windows that the window manager does not manage (menus, tool tips).
    int UnmanagedViewable() const {
        Window rootOut, parent;
        Window* children = nullptr;
        unsigned count = 0;
        int n = 0;
        if (XQueryTree(dpy_, root_, &rootOut, &parent, &children, &count)) {
            for (unsigned i = 0; i < count; ++i) {
                XWindowAttributes a;
                if (XGetWindowAttributes(dpy_, children[i], &a) && a.override_redirect &&
                    a.map_state == IsViewable)
                    ++n;
            }
            if (children) XFree(children);
        }
        return n;
    }

    // Asks the window manager, as a title-bar button would, to maximise a window.
    void Maximize(Window w) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(dpy_, "_NET_WM_STATE", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = 1;  // add
        e.xclient.data.l[1] = static_cast<long>(XInternAtom(dpy_, "_NET_WM_STATE_MAXIMIZED_VERT", False));
        e.xclient.data.l[2] = static_cast<long>(XInternAtom(dpy_, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
        e.xclient.data.l[3] = 2;
        XSendEvent(dpy_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XFlush(dpy_);
    }
    // Asks the window manager to close a window, as its close box does.
    void CloseWindow(Window w) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(dpy_, "_NET_CLOSE_WINDOW", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = CurrentTime;
        e.xclient.data.l[1] = 2;
        XSendEvent(dpy_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XFlush(dpy_);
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
        const int kScreenWidth = screen_.width(), kScreenHeight = screen_.height();
        XImage* image = XGetImage(dpy_, root_, 0, 0, static_cast<unsigned>(kScreenWidth),
                                  static_cast<unsigned>(kScreenHeight), AllPlanes, ZPixmap);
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
    QSize screen_{kScreenWidth, kScreenHeight};
    QString display_;
    Display* dpy_ = nullptr;
    Window root_ = 0;
};

}  // namespace tirvolo::desktop
