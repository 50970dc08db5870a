#include "app/placement.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace tirvolo {

namespace {

const char* const kPlacerProperty = "tirvoloPlacer";

constexpr int kPollMs = 10;
// How long the placer waits for the window manager; a placement it refuses
// (a window kept inside the screen, for instance) is accepted after that.
constexpr int kSettleMs = 1500;
constexpr int kMaxCorrections = 3;

// Watches one placement until the frame stands where it was asked.
class Placer : public QObject {
public:
    Placer(QWidget* window, QPoint target) : QObject(window), window_(window), target_(target) {
        timer_.setInterval(kPollMs);
        connect(&timer_, &QTimer::timeout, this, &Placer::Check);
        clock_.start();
        timer_.start();
    }

    void Retarget(QPoint target) {
        target_ = target;
        corrections_ = 0;
        sinceMove_ = 0;
        clock_.restart();
        if (!timer_.isActive()) timer_.start();
    }

    bool Pending() const { return timer_.isActive(); }

private:
    void Check() {
        if (!window_) return;
        if (!window_->isVisible()) {
            clock_.restart();  // the wait starts when the window is shown
            return;
        }
        QWindow* handle = window_->windowHandle();
        const bool mapped = handle && handle->isExposed();
        if (mapped && window_->frameGeometry().topLeft() == target_) {
            // Until the window manager has framed the window, its frame
            // position is its client position: wait for the frame, or a
            // while where the window gets none.
            const bool framed = !handle->frameMargins().isNull();
            if (++settledTicks_ >= (framed ? 2 : 15)) timer_.stop();
            return;
        }
        settledTicks_ = 0;
        if (clock_.elapsed() > kSettleMs) {
            timer_.stop();
            return;
        }
        // Give the window manager a moment after each request before asking again.
        if (++sinceMove_ >= 3 && corrections_ < kMaxCorrections) {
            ++corrections_;
            sinceMove_ = 0;
            window_->move(target_);
        }
    }

    QPointer<QWidget> window_;
    QPoint target_;
    QTimer timer_;
    QElapsedTimer clock_;
    int corrections_ = 0;
    int sinceMove_ = 0;
    int settledTicks_ = 0;
};

Placer* PlacerOf(const QWidget* window) {
    return dynamic_cast<Placer*>(window->property(kPlacerProperty).value<QObject*>());
}

// Platforms without a window manager place a window exactly where asked.
bool PlacedExactly() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

}  // namespace

void PlaceFrame(QWidget* window, QPoint framePos) {
    if (!window) return;
    // The final size first: a window manager places a window by its size too
    // (gravity), and a layout would otherwise resize it on showing.
    window->ensurePolished();
    if (!window->isVisible()) window->adjustSize();
    window->move(framePos);
    if (PlacedExactly()) return;
    if (Placer* placer = PlacerOf(window)) {
        placer->Retarget(framePos);
        return;
    }
    auto* placer = new Placer(window, framePos);
    window->setProperty(kPlacerProperty, QVariant::fromValue<QObject*>(placer));
}

bool PlacementPending(const QWidget* window) {
    if (!window) return false;
    const Placer* placer = PlacerOf(window);
    return placer && placer->Pending();
}

}  // namespace tirvolo
