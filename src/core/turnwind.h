// Turn geometry at a chosen rate and bank limit, and the wind triangle for a
// known wind. Both routines are stateless and return through their arguments.
#pragma once

namespace tirvolo {

// Rate of turn (deg/s), bank angle (deg) and turn radius (m) at TAS (knots,
// must be positive) when aiming at 3 deg/s (StandardRate) or 1.5 deg/s without
// exceeding the bank limit: BankLimitChoice 0 = 20 deg, 1 = 25 deg, 2 = 30 deg,
// any other value = no limit. When the aimed rate would need more bank than the
// limit, the limit is flown and the rate drops accordingly.
void GetTurnData(double TAS, int BankLimitChoice, bool StandardRate, double& TurnRate,
                 double& Bank, double& Radius);

// Wind correction angle (deg, positive = heading right of the track) and ground
// speed (unit of TAS) on Track with the wind blowing from WindDirection (deg,
// same reference as Track). Failed is set when no heading holds the track with a
// positive ground speed. When the wind is faster than TAS, or no heading can
// cancel the cross component, Failed is set and WCA and GroundSpeed are left as
// they were; otherwise both are written, even when the ground speed comes out
// as 0 or less.
void GetWindCorrection(double TAS, double Track, double WindSpeed, double WindDirection,
                       double& WCA, double& GroundSpeed, bool& Failed);

}  // namespace tirvolo
