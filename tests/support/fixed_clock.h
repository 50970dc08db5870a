// A UTC clock standing at a set time for the length of a scope.
#pragma once

#include "weather/report_age.h"

namespace tirvolo::testing {

class FixedClock final : public weather::UtcClock {
public:
    FixedClock(int year, int month, int day, int hour, int minute)
        : now_(weather::UtcSeconds(year, month, day, hour, minute)) {
        weather::SetClock(this);
    }
    ~FixedClock() override { weather::SetClock(nullptr); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
    std::int64_t NowUtc() const override { return now_; }
    void Set(int year, int month, int day, int hour, int minute) {
        now_ = weather::UtcSeconds(year, month, day, hour, minute);
    }

private:
    std::int64_t now_;
};

}  // namespace tirvolo::testing
