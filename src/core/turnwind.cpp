#include "core/turnwind.h"

#include <cmath>

#include "core/angles.h"

namespace tirvolo {

namespace {

constexpr double STANDARD_GRAVITY = 9.80665;  // m/s^2
constexpr double METRES_PER_NM = 1852;

}  // namespace

void GetTurnData(double TAS, int BankLimitChoice, bool StandardRate, double& TurnRate,
                 double& Bank, double& Radius) {
    double limit = 0;  // 0: no limit
    switch (BankLimitChoice) {
        case 0: limit = 20; break;
        case 1: limit = 25; break;
        case 2: limit = 30; break;
        default: break;
    }
    limit *= DEG_TO_RAD;

    double omega = (StandardRate ? 3 : 1.5) * DEG_TO_RAD;  // rad/s
    double v = TAS * METRES_PER_NM / 3600;                 // m/s
    double phi = std::atan(omega * v / STANDARD_GRAVITY);

    if (limit == 0 || phi <= limit) {
        Bank = phi;
    } else {
        Bank = limit;
        omega = std::tan(limit) * STANDARD_GRAVITY / v;
    }
    Radius = v / omega;
    Bank *= RAD_TO_DEG;
    TurnRate = omega * RAD_TO_DEG;
}

void GetWindCorrection(double TAS, double Track, double WindSpeed, double WindDirection,
                       double& WCA, double& GroundSpeed, bool& Failed) {
    if (WindSpeed > TAS) {
        Failed = true;
        return;
    }
    double delta = (WindDirection - Track) * DEG_TO_RAD;
    double s = std::sin(delta) * WindSpeed / TAS;
    if (std::fabs(s) > 1) {
        Failed = true;
        return;
    }
    WCA = ArcSin(s) * RAD_TO_DEG;
    GroundSpeed = TAS * std::sqrt(1 - s * s) - WindSpeed * std::cos(delta);
    Failed = GroundSpeed <= 0;
}

}  // namespace tirvolo
