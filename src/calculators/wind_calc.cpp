#include "calculators/wind_calc.h"

#include <cmath>
#include <cstdint>

#include "core/angles.h"
#include "core/numtext.h"
#include "core/turnwind.h"

namespace tirvolo {

namespace {

InputSpec Tas() {
    return DigitsInput(0, "tas", "TAS (kts)", "True air speed (50 to 1500 kts)", 4, 50, 1500, "kts");
}
InputSpec Angle(int index, const char* option, const char* caption, const char* toolTip) {
    return DigitsInput(index, option, caption, toolTip, 3, 0, 360, "degrees");
}
InputSpec WindSpeed(int index) {
    return DigitsInput(index, "wind-speed", "Wind speed (kts)", "Wind speed (0 to 150 kts)", 3, 0, 150,
               "kts");
}

// An angle read from a box: 360 is north, 0.
double AngleValue(std::int32_t v) { return v == 360 ? 0.0 : static_cast<double>(v); }

std::string Signed(double value) { return SignedText(static_cast<int>(RoundHalfEven(value))); }

}  // namespace

std::array<std::string, 3> WindModeTexts() {
    return {"Known enroute wind", "Unknown enroute wind", "Runway wind calculator"};
}

InputSpec WindInput(int mode, int index) {
    switch (mode) {
        case kWindUnknown:
            switch (index) {
                case 1:
                    return DigitsInput(1, "ground-speed", "Ground speed (kts)",
                               "Ground speed (50 to 1500 kts)", 4, 50, 1500, "kts");
                case 2: return Angle(2, "track", "Route track (°)", "Route track (0 to 360°)");
                case 3:
                    return Angle(3, "heading", "Aircraft heading (°)",
                                 "Current heading (0 to 360°)");
                default: return Tas();
            }
        case kWindRunway:
            switch (index) {
                case 1:
                    return Angle(1, "runway", "Runway heading (°)", "Runway heading (0 to 360°)");
                case 2: return WindSpeed(2);
                case 3:
                    return Angle(3, "wind-dir", "Wind direction (°)", "Wind direction (0 to 360°)");
                default: return Tas();
            }
        default:
            switch (index) {
                case 1: return Angle(1, "track", "Route track (°)", "Route track (0 to 360°)");
                case 2: return WindSpeed(2);
                case 3:
                    return Angle(3, "wind-dir", "Wind direction (°)", "Wind direction (0 to 360°)");
                default: return Tas();
            }
    }
}

bool WindInputUsed(int mode, int index) { return !(mode == kWindRunway && index == 0); }

WindResultTexts WindResultCaptions(int mode) {
    switch (mode) {
        case kWindUnknown: return {"Wind speed (kts)", "", "Wind direction (°)", ""};
        case kWindRunway:
            return {"Crosswind (kts)", "Crosswind (kts, right is positive)", "Head/Tail wind (kts)",
                    "Head/Tail wind (kts ; head wind is negative)"};
        default:
            return {"Ground speed (kts)", "Ground speed (kts)", "Aircraft heading (°)",
                    "Heading to remain on track (°)"};
    }
}

WindOutput CalculateWind(const WindInputs& in) {
    WindOutput out;
    std::array<std::int32_t, 4> v{};
    for (int i = 0; i < 4; ++i) {
        if (!WindInputUsed(in.mode, i)) continue;
        const std::string& text = in.texts[static_cast<size_t>(i)];
        if (!TextInRange(WindInput(in.mode, i), text, in.decSep) ||
            !ParseIntText(text, v[static_cast<size_t>(i)]))
            return out;
    }
    out.calculated = true;
    const std::string& sep = in.decSep;

    if (in.mode == kWindRunway) {
        const double runway = AngleValue(v[1]);
        const double speed = v[2];
        const double direction = AngleValue(v[3]);
        const double delta = (direction - runway) * DEG_TO_RAD;
        const double cross = speed * std::sin(delta);
        const double headTail = -speed * std::cos(delta);
        out.dataR[0] = Signed(cross);
        out.dataR[1] = Signed(headTail);
        pictures::WindPicture picture;
        picture.runway = true;
        picture.runwayHeading = runway;
        picture.windSpeed = speed;
        picture.windFrom = direction;
        picture.crosswind = cross;
        picture.headTail = headTail;
        out.picture = picture;
        return out;
    }

    const double tas = v[0];
    double wca = 0, headTail = 0;
    pictures::WindPicture picture;
    picture.tas = tas;
    if (in.mode == kWindKnown) {
        const double track = AngleValue(v[1]);
        const double speed = v[2];
        const double direction = AngleValue(v[3]);
        double gs = 0;
        bool failed = false;
        GetWindCorrection(tas, track, speed, direction, wca, gs, failed);
        if (failed) {
            out.error = "Too strong wind for course";
            return out;
        }
        const double heading = Norm360(track + wca);
        headTail = gs - tas;
        out.dataR[0] = FormatMask(gs, "0", sep);
        out.dataR[1] = FormatMask(heading, "000", sep);
        picture.heading = heading;
        picture.groundSpeed = gs;
        picture.track = track;
        picture.windSpeed = speed;
        picture.windFrom = direction;
    } else {
        const double gs = v[1];
        const double track = AngleValue(v[2]);
        const double heading = AngleValue(v[3]);
        wca = heading - track;
        if (wca > 180) wca -= 360;
        if (wca < -180) wca += 360;
        headTail = gs - tas;
        const double d = (heading - track) * DEG_TO_RAD;
        const double half = std::sin(d / 2);
        const double w = std::sqrt(4 * tas * gs * half * half + (tas - gs) * (tas - gs));
        double direction =
            (Atan2(tas * std::sin(d), tas * std::cos(d) - gs) + track * DEG_TO_RAD) * RAD_TO_DEG;
        if (direction < 0)
            direction += 360;
        else if (direction >= 360)
            direction -= 360;
        if (std::fabs(wca) >= 90 || w > 150) {
            out.error = "Inconsistent results, check input";
            return out;
        }
        out.dataR[0] = FormatMask(w, "0", sep);
        out.dataR[1] = FormatMask(direction, "000", sep);
        picture.heading = heading;
        picture.groundSpeed = gs;
        picture.track = track;
        picture.windSpeed = w;
        picture.windFrom = direction;
    }
    out.dataR[2] = Signed(wca);
    out.dataR[3] = Signed(headTail);
    picture.wca = wca;
    out.picture = picture;
    return out;
}

}  // namespace tirvolo
