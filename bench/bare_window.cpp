// The yardstick for start-up time: a Qt window like the main menu in what it
// costs to show (twenty labels with text and a button, built the same way as
// tirvolo, in the same style), which with --quit-after-show closes once it has
// been painted, as tirvolo does.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>

namespace {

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
    // The style and palette tirvolo draws with (Fusion on its own light
    // palette), whatever the desktop would choose.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
        QApplication::setPalette(fusion->standardPalette());
    }
    const bool quitAfterShow = QApplication::arguments().contains(QStringLiteral("--quit-after-show"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    for (int i = 0; i < 20; ++i) {
        auto* label = new QLabel(QStringLiteral("Calculator entry %1").arg(i + 1), &window);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(7 + (i / 10) * 140, 12 + (i % 10) * 33, 128, 16);
    }
    auto* button = new QPushButton(QStringLiteral("Version"), &window);
    button->setGeometry(4, 423, 89, 40);
    window.setFixedSize(281, 468);
    if (quitAfterShow) window.installEventFilter(new CloseAfterFirstPaint(&window));
    window.show();
    return QApplication::exec();
}
