// Tirvolo: the program starts by loading its main window, whose load handler
// is the startup sequence; closing the main window ends the program.
//
// Options answered without opening a window (see "tirvolo --help"):
//   --help, -h     the usage text;
//   --version, -v  the program's name and version.
// Other arguments go to Qt (for example -platform or -style).
//
// Hidden command-line flag, for start-time measurements:
//   --quit-after-show  closes the main window (running the normal exit
//                      sequence) as soon as it has been shown and painted
//                      once, so the process ends by itself.
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "app/conventions.h"
#include "app/coordinate_entry.h"
#include "app/frmmenu.h"
#include "app/globals.h"
#include "app/startup.h"
#include "calculators/window_registry.h"
#include "navdb/waypoint_import.h"

namespace {

// Closes the watched window right after its first paint has been handled.
class CloseAfterFirstPaint : public QObject {
public:
    explicit CloseAfterFirstPaint(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && watched == window_ && event->type() == QEvent::Paint) {
            done_ = true;
            QTimer::singleShot(0, window_, &QWidget::close);
        }
        return false;
    }

private:
    QWidget* window_;
    bool done_ = false;
};

constexpr char kUsage[] =
    "Usage: tirvolo [--help] [--version] [Qt options]\n"
    "Tirvolo, a calculator for pilots: atmosphere, airspeeds, descent, wind, turns,\n"
    "holdings, navigation, magnetic variation, sunrise and unit conversions.\n"
    "\n"
    "  -h, --help     show this text and exit\n"
    "  -v, --version  show the version and exit\n"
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

}  // namespace

int main(int argc, char** argv) {
    if (int status = 0; AnsweredOnTheCommandLine(argc, argv, &status)) return status;
    QApplication app(argc, argv);
    QApplication::setApplicationName(tirvolo::kAppTitle);
    tirvolo::ApplyProgramStyle();
    const bool quitAfterShow = QApplication::arguments().contains(QStringLiteral("--quit-after-show"));

    // The desktop entry's name, so the desktop shows the entry's name and
    // icon for the program's windows.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tirvolo.Tirvolo"));

    tirvolo::FrmMenu menu;
    // The installed icon theme's, else the built-in copy of the same icon.
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("tirvolo"), QIcon(QStringLiteral(":/tirvolo-icon.png"))));
    menu.SetFormFactory(tirvolo::CreateCalcForms);
    // Every coordinate entry group's Import button opens the waypoint search.
    tirvolo::SetWaypointChooser(tirvolo::ChooseWaypoint);
    if (!menu.Form_Load()) return 0;
    if (quitAfterShow) menu.installEventFilter(new CloseAfterFirstPaint(&menu));
    menu.show();
    return QApplication::exec();
}
