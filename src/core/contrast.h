// The WCAG 2.1 measures of how well a text reads on its background, for the
// windows' colours and the pictures' alike. Plain C++.
#pragma once

namespace tirvolo {

// The relative luminance (0 black to 1 white) of an sRGB colour whose
// channels are given from 0 to 1.
double RelativeLuminance(double red, double green, double blue);
// The contrast ratio of two colours given by their relative luminances (1 to
// 21; WCAG 2.1 AA asks 4.5 for text).
double ContrastOfLuminances(double a, double b);

}  // namespace tirvolo
