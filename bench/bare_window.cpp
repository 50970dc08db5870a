// A bare Qt window program, built like tirvolo, as the yardstick for start-up
// time: it shows one empty window and, with --quit-after-show, quits once the
// window has been shown and painted.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool quitAfterShow = app.arguments().contains(QStringLiteral("--quit-after-show"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(290, 420);
    window.show();
    if (quitAfterShow) QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
