#include "calculators/descent_calc.h"

#include <cmath>
#include <cstdint>

#include "core/airspeed.h"
#include "core/numtext.h"

namespace tirvolo {

namespace {

constexpr double kDegToRad = 0.017453292519943278;
constexpr double kKnotsToFpm = 1852 / 60.0 / 0.3048;  // NM/h in ft/min
constexpr double kLimitAltitude = 10000;               // ft, FL100
constexpr double kLimitSpeed = 250;                    // kt
constexpr double kTenHours = 36000;                    // s

// Mean true airspeed over a band, or the mean vertical speed along a slope,
// by Simpson's rule on the step count of the band.
struct BandMean {
    double mean = 0;
    double atTop = 0;
    double atBottom = 0;
};

double Tas(double speed, bool isMach, double altitude, double deltaIsa) {
    return isMach ? TasFromMach(speed, altitude, deltaIsa) : TasFromCas(speed, altitude, deltaIsa);
}

template <typename F>
BandMean Simpson(double top, double bottom, F valueAt) {
    const int n = DescentStepCount(top, bottom);
    const double h = (top - bottom) / n;
    BandMean r;
    double sum = 0;
    for (int i = 0; i <= n; ++i) {
        const double x = top - i * h;
        const double w = (i == 0 || i == n) ? 1 : (i % 2 == 1 ? 4 : 2);
        const double v = valueAt(x);
        if (i == 0) r.atTop = v;
        if (i == n) r.atBottom = v;
        sum += w * v;
    }
    r.mean = sum / (3.0 * n);
    return r;
}

double MeanTas(double top, double bottom, double speed, double deltaIsa, bool isMach) {
    return Simpson(top, bottom, [&](double x) { return Tas(speed, isMach, x, deltaIsa); }).mean;
}

// Vertical speed (ft/min) along a path of slope gamma over the ground, TAS
// flown along the path, tail wind positive.
BandMean MeanRod(double top, double bottom, double speed, double deltaIsa, double wind,
                 double gamma, bool isMach) {
    const double s2 = std::sin(gamma) * std::sin(gamma);
    const double t = std::tan(gamma);
    return Simpson(top, bottom, [&](double x) {
        const double tas = Tas(speed, isMach, x, deltaIsa);
        return s2 * (std::sqrt(tas * tas / s2 - wind * wind) + wind / t) * kKnotsToFpm;
    });
}

std::string Fixed(double v, const char* mask, std::string_view decSep) {
    return FormatMask(v, mask, decSep);
}

}  // namespace

InputSpec DescentInput(int index) {
    InputSpec s;
    s.index = index;
    switch (index) {
        case 0:
            s.option = "fl-initial";
            s.caption = "FLini";
            s.toolTip = "Initial flight level (0 to 650)";
            s.maxLength = 3;
            s.max = 650;
            s.note = "flight level";
            break;
        case 1:
            s.option = "fl-final";
            s.caption = "FLfin";
            s.toolTip = "Final flight level (0 to 650 ; <FLini)";
            s.maxLength = 3;
            s.max = 650;
            s.note = "flight level, below the initial one";
            break;
        case 2:
            s.option = "ias";
            s.caption = "IAS";
            s.toolTip = "Descent indicated air speed (50 to 1500 kts)";
            s.maxLength = 4;
            s.min = 50;
            s.max = 1500;
            s.note = "kts";
            break;
        case 3:
            s.option = "mach";
            s.caption = "Mach";
            s.toolTip = "Descent mach number (0.05 to 3.00 if changeover from Mach to IAS)";
            s.maxLength = 5;
            s.kind = kKindDecimal;
            s.real = true;
            s.mayBeEmpty = true;
            s.min = 0.05;
            s.max = 3.0;
            s.decimals = 2;
            s.note = "Mach number";
            break;
        default:
            s.index = 4;
            s.option = "wind";
            s.caption = "Wind speed (kts)";
            s.toolTip = "Average head (negative) or tail (positive) wind (-150 to 150 kts)";
            s.maxLength = 4;
            s.kind = kKindSignedDigits;
            s.min = -150;
            s.max = 150;
            s.note = "kts, head wind negative";
            break;
    }
    return s;
}

DescentBarSetup DescentLoadBar() { return DescentModeBar(kFixedRod); }

DescentBarSetup DescentModeBar(int mode) {
    if (mode == kFixedSlope)
        return {"Slope (°)", "Descent slope (degrees relative to ground; 1.5 to 7.5)", 15, 75, 30,
                false};
    return {"ROD (fpm)", "Rate of descent (fpm; -300 to -5000)", 3, 50, 20, false};
}

std::string DescentBarReadout(int mode, int value, std::string_view decSep) {
    if (mode == kFixedSlope) return Fixed(value / 10.0, "0.0", decSep);
    return std::to_string(-100 * value);
}

ScrollSpec DescentSlopeScroll() {
    ScrollSpec s;
    s.name = "RODScroll";
    s.option = "slope";
    s.min = 15;
    s.max = 75;
    s.decimals = 1;
    s.unit = "degrees";
    s.toolTip = DescentModeBar(kFixedSlope).toolTip;
    return s;
}

bool DescentRodValueFromText(std::string_view text, int& value) {
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos ||
        text[0] == '0')
        return false;
    const int fpm = std::stoi(std::string(text));
    if (fpm % 100 != 0 || fpm < 300 || fpm > 5000) return false;
    value = fpm / 100;
    return true;
}

std::string DescentRodAcceptedText() {
    return "a whole number from 300 to 5000 in steps of 100 (fpm)";
}

std::array<std::string, 4> DescentResultCaptions() {
    return {"Time (h:mm:ss)", "Distance (NM)", "Initial ROD (fpm)", "Final ROD (fpm)"};
}

std::array<std::string, 4> DescentResultToolTips() {
    return {"Time to descend (h:mm:ss)", "Horizontal descent distance (NM)", "Initial ROD",
            "Final ROD"};
}

int DescentStepCount(double top, double bottom) {
    const double dh = RoundHalfEven(top - bottom);
    if (dh < 10000) return 4;
    if (dh < 20000) return 6;
    if (dh < 30000) return 8;
    if (dh < 40000) return 10;
    if (dh < 50000) return 12;
    return 14;
}

DescentSegments DescentSegmentTable(double hi, double hf, bool machGiven, double changeover,
                                    bool limit250) {
    DescentSegments s;
    const double b = limit250 ? kLimitAltitude : hf;
    if (limit250) {
        s.top[2] = hi <= kLimitAltitude ? hi : kLimitAltitude;
        s.bottom[2] = hf;
        if (hi <= kLimitAltitude) return s;
    }
    if (!machGiven || changeover > hi || changeover == -2) {
        s.top[1] = hi;
        s.bottom[1] = b;
    } else if (changeover < b) {
        s.top[0] = hi;
        s.bottom[0] = b;
    } else {
        s.top[0] = hi;
        s.bottom[0] = changeover;
        s.top[1] = changeover;
        s.bottom[1] = b;
    }
    return s;
}

std::string DescentSpeedError(int mode, int bar, double minTas, double wind) {
    // The comparisons are written so that a value that is not a number fails them.
    if (mode == kFixedSlope) {
        const double gamma = bar / 10.0 * kDegToRad;
        const double s = std::sin(gamma);
        const double x = minTas * minTas / (s * s) - wind * wind;
        if (!(x > 0)) return kDescentLowSpeedForWind;
        if (!(std::sqrt(x) + wind / std::tan(gamma) > 0)) return kDescentLowSpeedForSlope;
        return {};
    }
    const double v = bar * 100.0 * 60 * 0.3048 / 1852;  // the rate of descent in knots
    const double x = minTas * minTas - v * v;
    if (!(x > 0)) return kDescentLowSpeedForRod;
    if (!(std::sqrt(x) + wind > 0)) return kDescentLowSpeedForWind;
    return {};
}

std::string DescentTimeText(double seconds) {
    if (!(seconds < kTenHours)) return ">10 h";  // also infinite
    const double t = RoundHalfEven(seconds);
    if (t >= kTenHours) return ">10 h";
    const auto whole = static_cast<long long>(t);
    const long long hours = whole / 3600;
    const long long minutes = whole % 3600 / 60;
    const long long secs = whole % 60;
    const auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return std::to_string(hours) + ":" + two(minutes) + ":" + two(secs);
}

DescentOutput CalculateDescent(const DescentInputs& in) {
    DescentOutput out;
    const std::string* texts[kDescentInputs] = {&in.flInitialText, &in.flFinalText, &in.iasText,
                                                &in.machText, &in.windText};
    double values[kDescentInputs] = {};
    for (int i = 0; i < kDescentInputs; ++i) {
        const InputSpec spec = DescentInput(i);
        if (!TextInRange(spec, *texts[i], in.decSep)) return out;
        if (!texts[i]->empty() && !ParseRealText(*texts[i], in.decSep, values[i])) return out;
    }
    const bool slopeMode = in.mode == kFixedSlope;
    const DescentBarSetup bar = DescentModeBar(in.mode);
    if (in.bar < bar.min || in.bar > bar.max) return out;
    out.calculated = true;

    const double hi = values[0] * 100;
    const double hf = values[1] * 100;
    if (hf >= hi) {
        out.error = kDescentInvalidLevels;
        return out;
    }
    const double ias = values[2];
    const bool machGiven = !in.machText.empty();
    const double mach = values[3];
    double changeover = 0;
    if (machGiven) {
        changeover = ChangeoverAltitude(ias, mach);
        if (changeover == -1 || !std::isfinite(changeover)) {
            out.error = kDescentInvalidChangeover;
            return out;
        }
    }
    const double rod = in.bar * 100.0;                   // fixed rate, ft/min
    const double gamma = in.bar / 10.0 * kDegToRad;      // fixed slope, radians
    const double dIsa = in.deltaIsa;
    const double wind = values[4];
    const bool limit = hf < kLimitAltitude && ias > kLimitSpeed && in.limit250;
    const DescentSegments seg = DescentSegmentTable(hi, hf, machGiven, changeover, limit);

    const double speeds[3] = {mach, ias, kLimitSpeed};
    const bool isMach[3] = {true, false, false};
    double minTas = 1e30;
    if (seg.Used(0)) minTas = std::fmin(minTas, TasFromMach(mach, seg.top[0], dIsa));
    if (seg.Used(1)) minTas = std::fmin(minTas, TasFromCas(ias, seg.bottom[1], dIsa));
    if (seg.Used(2)) minTas = std::fmin(minTas, TasFromCas(kLimitSpeed, seg.bottom[2], dIsa));

    out.error = DescentSpeedError(in.mode, in.bar, minTas, wind);
    if (!out.error.empty()) return out;

    double seconds = 0, distance = 0, rodTop = 0, rodBottom = 0;
    std::array<double, 3> segmentDistance{};
    if (!slopeMode) {
        const double v = rod * 60 * 0.3048 / 1852;  // knots
        for (int i = 0; i < 3; ++i) {
            if (!seg.Used(i)) continue;
            const double tas = MeanTas(seg.top[i], seg.bottom[i], speeds[i], dIsa, isMach[i]);
            const double gs = std::sqrt(tas * tas - v * v) + wind;
            segmentDistance[static_cast<size_t>(i)] = (seg.top[i] - seg.bottom[i]) * gs / rod / 60;
            distance += segmentDistance[static_cast<size_t>(i)];
        }
        seconds = (hi - hf) * 60 / rod;
        if (!std::isfinite(distance)) {
            out.error = kDescentLowSpeedForRod;
            return out;
        }
    } else {
        bool first = true;
        for (int i = 0; i < 3; ++i) {
            if (!seg.Used(i)) continue;
            const BandMean r =
                MeanRod(seg.top[i], seg.bottom[i], speeds[i], dIsa, wind, gamma, isMach[i]);
            seconds += (seg.top[i] - seg.bottom[i]) * 60 / r.mean;
            if (first) rodTop = r.atTop;
            first = false;
            rodBottom = r.atBottom;
        }
        distance = (hi - hf) * 0.3048 / 1852 / std::tan(gamma);
        for (int i = 0; i < 3; ++i)
            if (seg.Used(i))
                segmentDistance[static_cast<size_t>(i)] =
                    (seg.top[i] - seg.bottom[i]) * 0.3048 / 1852 / std::tan(gamma);
        // A rate that is not a number (none is trapped) is no calculable descent.
        if (std::isnan(seconds) || !std::isfinite(rodTop) || !std::isfinite(rodBottom)) {
            out.error = kDescentLowSpeedForSlope;
            return out;
        }
    }

    out.dataR[0] = DescentTimeText(seconds);
    out.dataR[1] = Fixed(distance, "0.0", in.decSep);
    if (slopeMode) {
        out.dataR[2] = Fixed(rodTop, "0", in.decSep);
        out.dataR[3] = Fixed(rodBottom, "0", in.decSep);
    } else {
        out.dataR[2] = out.dataR[3] = "fixed";
    }
    pictures::DescentPicture picture;
    picture.initial = hi;
    picture.final = hf;
    picture.top = seg.top;
    picture.bottom = seg.bottom;
    picture.distance = segmentDistance;
    picture.changeover = machGiven ? changeover : -1;
    picture.machText = in.machText;
    picture.iasText = in.iasText;
    picture.timeText = out.dataR[0];
    picture.distanceText = out.dataR[1];
    out.picture = picture;
    return out;
}

}  // namespace tirvolo
