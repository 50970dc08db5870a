#include "pictures/style.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/contrast.h"

namespace tirvolo::pictures {

double RelativeLuminance(Rgb c) { return tirvolo::RelativeLuminance(c.r / 255.0, c.g / 255.0, c.b / 255.0); }

double ContrastRatio(Rgb a, Rgb b) { return ContrastOfLuminances(RelativeLuminance(a), RelativeLuminance(b)); }

Rgb TextOn(Rgb fill) { return ContrastRatio(kWhite, fill) >= ContrastRatio(kBlack, fill) ? kWhite : kBlack; }

void PaintPaper(Canvas& canvas, double width, double height) {
    canvas.FillRect(0.5, 0.5, width - 1, height - 1, kPaper, Stroke{kFrame, 1});
}

void PaintCompassRose(Canvas& canvas, Pt centre, double radius) {
    canvas.Circle(centre, radius, std::nullopt, Stroke{kFaint, 1});
    for (int b = 0; b < 360; b += 30) {
        const Pt u = BearingVector(b);
        canvas.Line(centre + u * (radius * (b % 90 == 0 ? 0.55 : 0.8)), centre + u * radius,
                    Stroke{kFaint, 1});
    }
    const char* names[4] = {"N", "E", "S", "W"};
    for (int i = 0; i < 4; ++i)
        canvas.Text(centre + BearingVector(90.0 * i) * (radius + 8), names[i], i == 0 ? kInk : kFaint,
                    kSmallText, Align::kCentre, i == 0);
}

std::string DegreesText(double degrees) {
    if (!std::isfinite(degrees)) return "---";
    long d = std::lround(degrees);
    d = ((d % 360) + 360) % 360;
    char buf[8];
    std::snprintf(buf, sizeof buf, "%03ld", d);
    return buf;
}

}  // namespace tirvolo::pictures
