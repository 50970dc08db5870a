// Pictures the program shows as it starts, drawn from their SVG files in
// resources/ when the program is built (resources/embed_images.cpp) at every
// size and screen scale they are shown at: showing one needs no SVG, no image
// decoding and no search for image-format plugins, and it is sharp on a
// scaled screen.
#pragma once

#include <QIcon>
#include <QImage>
#include <cstdint>

namespace tirvolo {

// The aircraft picture of the main menu (resources/aircraft.svg), 273 x 80 in
// the window's pixels, for a screen of that device pixel ratio: the drawing
// for the smallest drawn ratio at or above it (the largest drawn one beyond),
// its devicePixelRatio set to its own ratio.
QImage MenuAircraftImage(qreal devicePixelRatio = 1.0);

// The program's own icon (resources/tirvolo-icon.svg) in the sizes window
// managers and task bars use, each drawn at its size.
QIcon ProgramIcon();

namespace prebuilt {

// One picture: premultiplied ARGB words, row by row, drawn for screens of
// the given device pixel ratio.
struct Picture {
    int width;
    int height;
    double ratio;
    const std::uint32_t* pixels;
};

// Generated; the aircraft by ascending ratio, the icon by ascending size.
extern const Picture MenuAircraft[];
extern const int MenuAircraftCount;
extern const Picture ProgramIcon[];
extern const int ProgramIconCount;

}  // namespace prebuilt

}  // namespace tirvolo
