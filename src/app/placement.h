// Placing top-level windows by their frame (title bar and border included).
//
// A window manager decorates a window only once it is mapped, so before its
// first showing Qt can place only the client area: a window moved to (x, y)
// before it is shown ends with its frame a title bar's height higher. The
// placer gives the window its final size, moves it, and moves it again by
// its frame as soon as the window manager has told the frame's size.
#pragma once

#include <QPoint>

class QWidget;

namespace tirvolo {

// Gives the window its final size and places its frame's top-left corner at
// framePos (device-independent pixels). The window need not be shown yet; a
// window shown afterwards is placed again by its frame once it is mapped.
void PlaceFrame(QWidget* window, QPoint framePos);

// True while a placement of the window is still settling (the window manager
// has not yet put the frame where it was asked). Position changes seen in
// that time are the program's own, not the user's.
bool PlacementPending(const QWidget* window);

}  // namespace tirvolo
