#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <limits>

namespace lunisol::fuzz {

// A double that is often special: NaN, infinities, huge values, the edges of the date
// range, or an ordinary date of the tables.
inline double PickDouble(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange<int>(0, 7)) {
    case 0: return std::numeric_limits<double>::quiet_NaN();
    case 1:
        return in.ConsumeBool() ? std::numeric_limits<double>::infinity()
                                : -std::numeric_limits<double>::infinity();
    case 2: return in.ConsumeFloatingPoint<double>();
    case 3: return in.ConsumeFloatingPointInRange<double>(-693594.5, 2958466.5);
    case 4: return in.ConsumeFloatingPointInRange<double>(300, 56000);
    case 5: return static_cast<double>(in.ConsumeIntegralInRange<int32_t>(-693600, 2958470));
    default: return static_cast<double>(in.ConsumeIntegral<int64_t>()) / 1000.0;
    }
}

// An int32 that is often near the ends of the tables or of the type.
inline int32_t PickInt(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: return in.ConsumeIntegralInRange<int32_t>(-40, 40);
    case 1: return in.ConsumeIntegralInRange<int32_t>(1890, 2110);
    case 2:
        return in.ConsumeBool() ? std::numeric_limits<int32_t>::min()
                                : std::numeric_limits<int32_t>::max();
    default: return in.ConsumeIntegral<int32_t>();
    }
}

} // namespace lunisol::fuzz
