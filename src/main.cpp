// Tirvolo: the program starts by loading its main window, whose load handler
// is the startup sequence; closing the main window ends the program.
//
// Hidden command-line flag, for start-time measurements:
//   --quit-after-show  closes the main window (running the normal exit
//                      sequence) as soon as it has been shown and painted
//                      once, so the process ends by itself.
#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "app/conventions.h"
#include "app/frmmenu.h"
#include "app/startup.h"
#include "calculators/window_registry.h"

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

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(tirvolo::kAppTitle);
    tirvolo::ApplyProgramStyle();
    const bool quitAfterShow = QApplication::arguments().contains(QStringLiteral("--quit-after-show"));

    tirvolo::FrmMenu menu;
    menu.SetFormFactory(tirvolo::CreateCalcForms);
    if (!menu.Form_Load()) return 0;
    if (quitAfterShow) menu.installEventFilter(new CloseAfterFirstPaint(&menu));
    menu.show();
    return QApplication::exec();
}
