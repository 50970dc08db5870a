#include "calculators/racetrack_calc.h"

#include <cmath>
#include <cstdint>

#include "core/angles.h"
#include "core/numtext.h"
#include "core/turnwind.h"

namespace tirvolo {

namespace {

constexpr double kMetresPerSecondPerKnot = 1852.0 / 3600.0;
constexpr double kOffsetTolerance = 0.0001;  // degrees

double AngleValue(std::int32_t v) { return v == 360 ? 0.0 : static_cast<double>(v); }

std::string TimeText(double seconds, const std::string& sep) {
    return seconds >= 1000 ? ">1000" : FormatMask(seconds, "0.0", sep);
}

// The pattern's working values; every step checks that they stay finite.
struct Pattern {
    double times[4] = {};     // outbound turn, outbound leg, inbound turn, inbound leg
    double headings[2] = {};  // outbound leg, inbound leg
    double total = 0;
};

bool Finite(double v) { return std::isfinite(v); }

// Solves the pattern; false when it cannot be flown.
bool SolvePattern(const RacetrackInputs& in, double v, double ob, double w, double wd, double omega,
                  Pattern& p) {
    const double ib = ob + 180 >= 360 ? ob + 180 - 360 : ob + 180;
    const double legTime = in.legScroll == 1 ? 60 : in.legScroll == 2 ? 90 : 120;

    // Wind relative to the inbound course: wx to its right, wy along it.
    const double rel = (ib - wd) * DEG_TO_RAD;
    double wx = w * std::sin(rel);
    double wy = -w * std::cos(rel);
    if (std::fabs(wx) < 1e-10) wx = 0;
    if (std::fabs(wy) < 1e-10) wy = 0;
    // Drift over both 180° turns.
    const double x = wx * 360 / omega;
    const double y = wy * 360 / omega;

    double wcaIn = 0, gsIn = 0;
    bool failed = false;
    GetWindCorrection(v, ib, w, wd, wcaIn, gsIn, failed);
    if (failed) return false;

    double a = 0;  // offset of the outbound track, degrees
    double wcaOut = 0, gsOut = 0;
    if (!in.outboundTiming) {
        // The pattern closes over the fix: the outbound leg plus the inbound
        // leg plus the drift in the turns add up to nothing.
        const double lin = legTime * gsIn;
        const double along = y + lin;
        if (along == 0) return false;
        a = std::atan(x / along) * RAD_TO_DEG;
        const double dout = along / std::cos(a * DEG_TO_RAD);
        GetWindCorrection(v, Norm360(ob + a), w, wd, wcaOut, gsOut, failed);
        if (failed) return false;
        p.times[1] = dout / gsOut;
        p.times[3] = legTime;
    } else {
        double dout = 0;
        bool settled = false;
        for (int round = 0; round < in.maxOffsetRounds; ++round) {
            GetWindCorrection(v, Norm360(ob + a), w, wd, wcaOut, gsOut, failed);
            if (failed) return false;
            dout = legTime * gsOut;
            const double s = x / dout;
            if (!Finite(s) || std::fabs(s) >= 1) return false;
            const double next = ArcSin(s) * RAD_TO_DEG;
            if (std::fabs(a - next) < kOffsetTolerance) {
                settled = true;
                break;
            }
            a = next;
        }
        if (!settled) return false;
        // The inbound leg takes what is left of the outbound leg along the
        // course after the along-course drift of the turns.
        const double lin = std::cos(a * DEG_TO_RAD) * dout - y;
        p.times[1] = legTime;
        p.times[3] = lin / gsIn;
    }

    p.times[0] = (180 + a) / omega;
    p.times[2] = (180 - a) / omega;
    p.headings[0] = Norm360(ob + a + wcaOut);
    p.headings[1] = Norm360(ib + wcaIn);
    p.total = p.times[0] + p.times[1] + p.times[2] + p.times[3];
    if (!Finite(p.total) || p.total >= 32767) return false;
    if (in.leftHand) std::swap(p.times[0], p.times[2]);
    for (double t : p.times)
        if (!Finite(t) || t < 0.05) return false;
    for (double h : p.headings)
        if (!Finite(h)) return false;
    return true;
}

}  // namespace

InputSpec RacetrackInput(int index) {
    switch (index) {
        case 1:
            return DigitsInput(1, "outbound", "Outbound track (°)",
                       "Holding pattern outbound track (0 to 360°)", 3, 0, 360, "degrees");
        case 2:
            return DigitsInput(2, "wind-speed", "Wind speed (kts)", "Wind speed (0 to 75 kts)", 3, 0, 75,
                       "kts");
        case 3:
            return DigitsInput(3, "wind-dir", "Wind direction (°)", "Wind direction (0 to 360°)", 3, 0, 360,
                       "degrees");
        default:
            return DigitsInput(0, "tas", "TAS (kts)", "True air speed (50 to 300 kts)", 4, 50, 300, "kts");
    }
}

OptionGroupSpec RacetrackTimingOptions() {
    OptionGroupSpec s;
    s.name = "OptTR";
    s.frame = "FrameTR";
    s.caption = "Timing pattern";
    s.texts = {"Inbound", "Outbound"};
    s.option = "timing";
    s.words = {"inbound", "outbound"};
    return s;
}

std::string RacetrackLegText(int scrollValue) {
    return scrollValue == 1 ? "1.0" : scrollValue == 2 ? "1.5" : "2.0";
}

std::array<std::string, 3> RacetrackLegWords() { return {"1", "1.5", "2"}; }

RacetrackOutput CalculateRacetrack(const RacetrackInputs& in) {
    RacetrackOutput out;
    std::array<std::int32_t, 4> values{};
    for (int i = 0; i < 4; ++i) {
        const std::string& text = in.texts[static_cast<size_t>(i)];
        if (!TextInRange(RacetrackInput(i), text, in.decSep) ||
            !ParseIntText(text, values[static_cast<size_t>(i)]))
            return out;
    }
    out.calculated = true;
    const std::string& sep = in.decSep;
    const double tasKts = values[0];
    const double v = tasKts * kMetresPerSecondPerKnot;
    const double ob = AngleValue(values[1]);
    const double w = values[2] * kMetresPerSecondPerKnot;
    const double wd = AngleValue(values[3]);

    double omega = 0, bank = 0, radius = 0;
    GetTurnData(tasKts, in.bankChoice, in.rateChoice != 0, omega, bank, radius);

    Pattern p;
    if (!SolvePattern(in, v, ob, w, wd, omega, p)) {
        out.failed = true;
        out.message = kUnableToFlow;
        return out;
    }
    for (int i = 0; i < 4; ++i) out.times[static_cast<size_t>(i)] = TimeText(p.times[i], sep);
    for (int i = 0; i < 2; ++i)
        out.headings[static_cast<size_t>(i)] = FormatMask(p.headings[i], "000.0", sep);
    const double total = RoundHalfEven(p.total);
    if (total >= 6000) {
        out.total = ">100";
    } else {
        const int seconds = static_cast<int>(total);
        out.total = FormatMask(seconds / 60, "00", sep) + ":" + FormatMask(seconds % 60, "00", sep);
    }
    out.turnRate = FormatMask(omega, "0.0", sep);
    out.message = "True turn rate: " + out.turnRate + " deg/s";
    pictures::RacetrackPicture picture;
    picture.airspeed = v;
    picture.windSpeed = w;
    picture.windFrom = wd;
    picture.windKnots = values[2];
    picture.turnRate = omega;
    picture.inboundCourse = ob + 180 >= 360 ? ob + 180 - 360 : ob + 180;
    picture.leftHand = in.leftHand;
    for (int i = 0; i < 4; ++i) picture.times[static_cast<size_t>(i)] = p.times[i];
    for (int i = 0; i < 2; ++i) picture.headings[static_cast<size_t>(i)] = p.headings[i];
    picture.headingTexts = out.headings;
    picture.timeTexts = out.times;
    out.picture = picture;
    return out;
}

}  // namespace tirvolo
