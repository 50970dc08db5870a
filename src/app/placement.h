// Placing top-level windows by their frame (title bar and border included).
//
// A window manager decorates a window only once it is mapped, so before its
// first showing Qt can place only the client area: a window moved to (x, y)
// before it is shown ends with its frame a title bar's height higher. The
// placer gives the window its final size, moves it, and moves it again by
// its frame as soon as the window manager has told the frame's size.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

class QWidget;

namespace tirvolo {

// Gives the window its final size and places its frame's top-left corner at
// framePos (device-independent pixels). The window need not be shown yet; a
// window shown afterwards is placed again by its frame once it is mapped.
void PlaceFrame(QWidget* window, QPoint framePos);

// The same for a position read from the settings file: the frame is pulled
// back, wholly, onto the screen it lies on most (or the nearest one), first
// with the window's own size and again with its real frame once the window
// manager has framed it, so the frame stands where the program says it is.
void PlaceFrameOnScreen(QWidget* window, QPoint framePos);

// Where a frame of frame.size() asked at frame.topLeft() goes to lie wholly
// on one of the areas: on the area it overlaps most, else the nearest one,
// moved as little as possible; a frame larger than its area keeps its top and
// left edges on it. The position asked when there is no area.
QPoint PositionOnScreen(const QRect& frame, const QList<QRect>& areas);

// The available areas of all screens (without task bars and panels).
QList<QRect> AvailableScreenAreas();

// True while a placement of the window is still settling (the window manager
// has not yet put the frame where it was asked). Position changes seen in
// that time are the program's own, not the user's.
bool PlacementPending(const QWidget* window);

}  // namespace tirvolo
