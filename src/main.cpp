// Tirvolo: the program starts by loading its main window, whose load handler
// is the startup sequence; closing the main window ends the program.
//
// Options answered without opening a window (see "tirvolo --help"):
//   --help, -h     the usage text;
//   --version, -v  the program's name and version.
// Qt's own options (-platform, -style, -display and the others Qt documents)
// go to Qt; any other argument is refused with the usage text (status 2).
// Without a display to open the window on, the program says so in one line
// and ends with status 1.
//
// Hidden command-line flag, for start-time measurements:
//   --quit-after-show  closes the main window (running the normal exit
//                      sequence) as soon as it has been shown and painted
//                      once, so the process ends by itself.
#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/accessibility.h"
#include "app/conventions.h"
#include "app/coordinate_entry.h"
#include "app/frmmenu.h"
#include "app/globals.h"
#include "app/prebuilt_images.h"
#include "app/startup.h"
#include "calculators/window_registry.h"
#include "core/terminal_text.h"
#include "navdb/database.h"
#include "navdb/waypoint_import.h"

namespace {

// Runs a step once the watched window's first paint has been handled: what
// the first look of the window does not need waits for it.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* window, std::function<void()> step)
        : QObject(window), window_(window), step_(std::move(step)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (step_ && watched == window_ && event->type() == QEvent::Paint) {
            QTimer::singleShot(0, window_, std::exchange(step_, nullptr));
            window_->removeEventFilter(this);
        }
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> step_;
};

// A desktop session names its icon theme, whose copy of the program's icon
// (installed with the package, in every size) then replaces the built-in one.
// Reading the theme's indexes takes longer than the rest of the start, so it
// is done once the window is on the screen, and only under a desktop.
void UseThemeIconUnderADesktop() {
    if (qEnvironmentVariableIsEmpty("XDG_CURRENT_DESKTOP")) return;
    const QIcon themed = QIcon::fromTheme(QStringLiteral("tirvolo"));
    if (!themed.isNull()) QApplication::setWindowIcon(themed);
}

constexpr char kUsage[] =
    "Usage: tirvolo [--help] [--version] [Qt options such as -platform NAME or -style NAME]\n"
    "Tirvolo, a calculator for pilots: atmosphere, airspeeds, descent, wind, turns,\n"
    "holdings, navigation, magnetic variation, sunrise and unit conversions.\n"
    "\n"
    "  -h, --help     show this text and exit\n"
    "  -v, --version  show the version and exit\n"
    "  --palette=dark, --palette=high-contrast\n"
    "                 a dark or a high-contrast look where the desktop gives none\n"
    "\n"
    "Settings are kept in Tirvolo.ini in the per-user configuration folder\n"
    "(~/.config/Tirvolo/) of an installed program, else beside the program;\n"
    "TIRVOLO_SETTINGS_DIR names another folder. The same calculations on the\n"
    "command line: tirvolo-cli --help.\n";

// True when argv holds one of the options answered without a window; the
// answer has been printed then.
bool AnsweredOnTheCommandLine(int argc, char** argv, int* status) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--") == 0) break;
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            std::fputs(kUsage, stdout);
        } else if (std::strcmp(arg, "--version") == 0 || std::strcmp(arg, "-v") == 0) {
            std::printf("tirvolo %d.%02d\n", tirvolo::kVersionMajor, tirvolo::kVersionMinor);
        } else {
            continue;
        }
        *status = std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
        return true;
    }
    return false;
}

// Qt's documented command-line options (also written with two dashes), with
// the number of values each takes.
struct QtOption {
    const char* name;
    int values;
};
constexpr QtOption kQtOptions[] = {
    {"platform", 1}, {"platformpluginpath", 1}, {"platformtheme", 1}, {"plugin", 1},
    {"qmljsdebugger", 1}, {"qwindowgeometry", 1}, {"geometry", 1}, {"qwindowicon", 1},
    {"icon", 1}, {"qwindowtitle", 1}, {"title", 1}, {"session", 1}, {"style", 1},
    {"stylesheet", 1}, {"display", 1}, {"name", 1}, {"visual", 1}, {"reverse", 0},
    {"widgetcount", 0}, {"nograb", 0}, {"dograb", 0}, {"sync", 0}, {"testability", 0},
};

// What the arguments ask of the window system.
struct Arguments {
    std::string platform;  // -platform NAME, empty when not given
    std::string display;   // -display NAME, empty when not given
    std::string refused;   // why the arguments are refused, empty when they are not
};

Arguments ReadArguments(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--quit-after-show" || arg == "--palette=dark" || arg == "--palette=high-contrast") continue;
        if (arg.rfind("--palette", 0) == 0) {
            args.refused = "--palette takes dark or high-contrast: " + arg;
            return args;
        }
        if (arg.rfind("--", 0) == 0) arg.erase(0, 1);
        const QtOption* known = nullptr;
        if (arg.size() > 1 && arg[0] == '-')
            for (const QtOption& option : kQtOptions)
                if (arg.compare(1, std::string::npos, option.name) == 0) known = &option;
        if (!known) {
            args.refused = std::string("unknown option or argument: ") + argv[i];
            return args;
        }
        if (known->values == 1 && i + 1 >= argc) {
            args.refused = std::string("the option ") + argv[i] + " needs a value";
            return args;
        }
        if (known->values == 1) {
            const std::string value = argv[++i];
            if (std::strcmp(known->name, "platform") == 0) args.platform = value;
            if (std::strcmp(known->name, "display") == 0) args.display = value;
        }
    }
    return args;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Whether a window system of one platform plugin name ("xcb", "wayland",
// "offscreen:fontengine=freetype") can be reached, as far as can be told
// before Qt starts: the X and Wayland plugins need their display; the others
// (offscreen, vnc, eglfs and so on) are left to Qt.
bool PlatformReachable(std::string name, const std::string& display) {
    name = name.substr(0, name.find(':'));
    const bool x11 = !display.empty() || !Environment("DISPLAY").empty();
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    const bool wayland = !Environment("WAYLAND_DISPLAY").empty() ||
                         (!runtime.empty() && QFileInfo::exists(QString::fromStdString(runtime + "/wayland-0")));
    if (name.empty()) return x11 || wayland;  // the default: X11, or Wayland where there is one
    if (name == "xcb") return x11;
    if (name.rfind("wayland", 0) == 0) return wayland;
    return true;
}

// The platforms asked for (the option, else QT_QPA_PLATFORM, whose names are
// tried in turn) of which none can be reached means no window can open.
bool SomeDisplayReachable(const Arguments& args) {
    std::string list = !args.platform.empty() ? args.platform : Environment("QT_QPA_PLATFORM");
    if (list.empty()) return PlatformReachable("", args.display);
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = std::min(list.find(';', start), list.size());
        if (PlatformReachable(list.substr(start, end - start), args.display)) return true;
        start = end + 1;
    }
    return false;
}

// While the application object is made, Qt's messages are kept back: when
// the window system then fails (Qt ends the program with a fatal message),
// one line says why; otherwise they are passed on as usual.
std::vector<std::pair<QtMsgType, QString>> gHeldMessages;
QtMessageHandler gPassOn = nullptr;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        gHeldMessages.emplace_back(type, text);
        return;
    }
    QString reason;
    for (const auto& held : gHeldMessages)
        if (held.second.contains(QStringLiteral("connect to display"), Qt::CaseInsensitive)) reason = held.second;
    if (reason.isEmpty()) reason = QStringLiteral("the window system could not be started");
    (void)context;
    std::fprintf(stderr, "tirvolo: cannot open a window: %s\n", qPrintable(reason));
    std::fflush(stderr);
    std::_Exit(1);
}

void PassOnHeldMessages() {
    qInstallMessageHandler(gPassOn);
    const QMessageLogContext context;
    for (const auto& held : gHeldMessages) {
        if (gPassOn) gPassOn(held.first, context, held.second);
        else qt_message_output(held.first, context, held.second);
    }
    gHeldMessages.clear();
}

}  // namespace

int main(int argc, char** argv) {
    if (int status = 0; AnsweredOnTheCommandLine(argc, argv, &status)) return status;
    const Arguments args = ReadArguments(argc, argv);
    if (!args.refused.empty()) {
        // The refusal echoes what was typed: never raw control characters.
        std::fprintf(stderr, "tirvolo: %s\n%s", tirvolo::TerminalSafe(args.refused).c_str(), kUsage);
        return 2;
    }
    if (!SomeDisplayReachable(args)) {
        std::fputs("tirvolo: cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set); "
                   "start it from a desktop session\n",
                   stderr);
        return 1;
    }
    gPassOn = qInstallMessageHandler(HoldMessage);
    QApplication app(argc, argv);
    PassOnHeldMessages();
    QApplication::setApplicationName(tirvolo::kAppTitle);
    tirvolo::ApplyProgramStyle();
    // A palette asked for on the command line, for desktops that give Qt none.
    for (const QString& arg : QApplication::arguments()) {
        if (arg == QLatin1String("--palette=dark")) QApplication::setPalette(tirvolo::DarkPalette());
        if (arg == QLatin1String("--palette=high-contrast"))
            QApplication::setPalette(tirvolo::HighContrastPalette());
    }
    tirvolo::InstallAccessibility();
    const bool quitAfterShow = QApplication::arguments().contains(QStringLiteral("--quit-after-show"));

    // The desktop entry's name, so the desktop shows the entry's name and
    // icon for the program's windows.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tirvolo.Tirvolo"));

    tirvolo::FrmMenu menu;
    // The program's own icon, built in (see UseThemeIconUnderADesktop).
    QApplication::setWindowIcon(tirvolo::ProgramIcon());
    menu.SetFormFactory(tirvolo::CreateCalcForms);
    tirvolo::SetWaypointDatabase(&tirvolo::NavDBWaypointDatabase());
    // Every coordinate entry group's Import button opens the waypoint search.
    tirvolo::SetWaypointChooser(tirvolo::ChooseWaypoint);
    if (!menu.Form_Load()) return 0;
    new AfterFirstPaint(&menu, [&menu, quitAfterShow] {
        UseThemeIconUnderADesktop();
        if (quitAfterShow) menu.close();
    });
    menu.show();
    return QApplication::exec();
}
