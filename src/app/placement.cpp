#include "app/placement.h"

#include <QElapsedTimer>
#include <QScreen>
#include <algorithm>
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
constexpr int kSettleMs = 3000;
constexpr int kMaxCorrections = 3;

bool PlacedExactly();

// One axis: the start of a span of the given length inside [low, low + room).
int Inside(int start, int length, int low, int room) {
    if (length >= room) return low;
    return std::clamp(start, low, low + room - length);
}

// Watches one placement until the frame stands where it was asked.
class Placer : public QObject {
public:
    Placer(QWidget* window, QPoint target, bool onScreen)
        : QObject(window), window_(window), target_(target), onScreen_(onScreen) {
        timer_.setInterval(kPollMs);
        connect(&timer_, &QTimer::timeout, this, &Placer::Check);
        clock_.start();
        timer_.start();
    }

    void Retarget(QPoint target, bool onScreen) {
        target_ = target;
        onScreen_ = onScreen;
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
        const bool framed = mapped && !handle->frameMargins().isNull();
        if (framed && onScreen_) {
            // The real frame is known now: the whole of it goes on the screen.
            const QPoint inside = PositionOnScreen(QRect(target_, window_->frameGeometry().size()),
                                                   AvailableScreenAreas());
            if (inside != target_) {
                target_ = inside;
                corrections_ = 0;
                sinceMove_ = 0;
                settledTicks_ = 0;
                clock_.restart();
                window_->move(target_);
                return;
            }
        }
        if (mapped && window_->frameGeometry().topLeft() == target_) {
            // Until the window manager has framed the window, its frame
            // position is its client position: wait for the frame (a busy
            // window manager that frames the window late puts the frame where
            // the client stands, the decoration's height too high), or the
            // whole wait where the window gets none.
            if (framed ? ++settledTicks_ >= 2 : clock_.elapsed() > kSettleMs) timer_.stop();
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
    bool onScreen_ = false;
    QTimer timer_;
    QElapsedTimer clock_;
    int corrections_ = 0;
    int sinceMove_ = 0;
    int settledTicks_ = 0;
};

Placer* PlacerOf(const QWidget* window) {
    return dynamic_cast<Placer*>(window->property(kPlacerProperty).value<QObject*>());
}

void Place(QWidget* window, QPoint framePos, bool onScreen) {
    if (!window) return;
    // The final size first: a window manager places a window by its size too
    // (gravity), and a layout would otherwise resize it on showing.
    window->ensurePolished();
    if (!window->isVisible()) window->adjustSize();
    if (onScreen) {
        // Before the window manager frames it, the frame is the window itself.
        const QSize size = window->isVisible() ? window->frameGeometry().size() : window->size();
        framePos = PositionOnScreen(QRect(framePos, size), AvailableScreenAreas());
    }
    window->move(framePos);
    if (PlacedExactly()) return;
    if (Placer* placer = PlacerOf(window)) {
        placer->Retarget(framePos, onScreen);
        return;
    }
    auto* placer = new Placer(window, framePos, onScreen);
    window->setProperty(kPlacerProperty, QVariant::fromValue<QObject*>(placer));
}

// Platforms without a window manager place a window exactly where asked.
bool PlacedExactly() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

}  // namespace

QList<QRect> AvailableScreenAreas() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) areas.append(screen->availableGeometry());
    return areas;
}

void PlaceFrame(QWidget* window, QPoint framePos) { Place(window, framePos, false); }

void PlaceFrameOnScreen(QWidget* window, QPoint framePos) { Place(window, framePos, true); }

QPoint PositionOnScreen(const QRect& frame, const QList<QRect>& areas) {
    const QRect* best = nullptr;
    long long bestOverlap = 0;
    long long bestDistance = 0;
    for (const QRect& area : areas) {
        if (area.isEmpty()) continue;
        const QRect seen = frame.intersected(area);
        const long long overlap = seen.isEmpty() ? 0 : 1LL * seen.width() * seen.height();
        const int dx = std::max({area.left() - frame.left(), 0, frame.left() - area.right()});
        const int dy = std::max({area.top() - frame.top(), 0, frame.top() - area.bottom()});
        const long long distance = 1LL * dx * dx + 1LL * dy * dy;
        if (!best || overlap > bestOverlap || (overlap == bestOverlap && bestOverlap == 0 &&
                                               distance < bestDistance)) {
            best = &area;
            bestOverlap = overlap;
            bestDistance = distance;
        }
    }
    if (!best) return frame.topLeft();
    return QPoint(Inside(frame.left(), frame.width(), best->left(), best->width()),
                  Inside(frame.top(), frame.height(), best->top(), best->height()));
}

bool PlacementPending(const QWidget* window) {
    if (!window) return false;
    const Placer* placer = PlacerOf(window);
    return placer && placer->Pending();
}

}  // namespace tirvolo
