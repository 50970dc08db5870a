#include "app/prebuilt_images.h"

#include <QPixmap>

namespace tirvolo {

namespace {

// The picture's pixels as they are, without a copy.
QImage Wrap(const prebuilt::Picture& picture) {
    QImage image(reinterpret_cast<const uchar*>(picture.pixels), picture.width, picture.height,
                 picture.width * 4, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(picture.ratio);
    return image;
}

}  // namespace

QImage MenuAircraftImage(qreal devicePixelRatio) {
    // A hair of tolerance: a ratio of 1.4999 is the 1.5 screen.
    int k = 0;
    while (k + 1 < prebuilt::MenuAircraftCount && prebuilt::MenuAircraft[k].ratio < devicePixelRatio - 1e-3) ++k;
    return Wrap(prebuilt::MenuAircraft[k]);
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int i = 0; i < prebuilt::ProgramIconCount; ++i)
        icon.addPixmap(QPixmap::fromImage(Wrap(prebuilt::ProgramIcon[i])));
    return icon;
}

}  // namespace tirvolo
