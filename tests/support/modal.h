// Runs test steps on a modal window once it is up, while the code that opened
// it waits in its own event loop.
#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

#include "app/placement.h"

namespace tirvolo::testing {

// Calls steps with the active modal window of type T once it is shown and
// placed; tries again every 10 ms until then.
template <typename T>
void WhenModalShown(std::function<void(T*)> steps) {
    QTimer::singleShot(10, [steps] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible() || PlacementPending(window)) {
            WhenModalShown<T>(steps);
            return;
        }
        steps(window);
    });
}

}  // namespace tirvolo::testing
