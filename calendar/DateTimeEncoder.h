#pragma once

#include "calendar/DateSerial.h"

#include <cstdint>
#include <string>

namespace lunisol {

// Date plus time of day; false when either part is invalid.
constexpr bool TryEncodeDateTimeParts(uint16_t year, uint16_t month, uint16_t day, uint16_t hour,
                                      uint16_t minute, uint16_t second, uint16_t millisecond,
                                      DateSerial& out) {
    DateSerial date = 0;
    double time = 0;
    if (!TryEncodeDatePart(year, month, day, date) ||
        !TryEncodeTimePart(hour, minute, second, millisecond, time))
        return false;
    out = date + time;
    return true;
}

// A field as it appears in the error message: "?" for 65535, else its decimal digits.
std::string DateTimeFieldText(uint16_t field);

// Raises EConvertError "''<y/m/d h:m:s.ms>'' is not a valid date and time", written with the
// regional separators.
[[noreturn]] void RaiseInvalidDateTime(uint16_t year, uint16_t month, uint16_t day, uint16_t hour,
                                       uint16_t minute, uint16_t second, uint16_t millisecond);

constexpr DateSerial EncodeDateTimeStrict(uint16_t year, uint16_t month, uint16_t day,
                                          uint16_t hour, uint16_t minute, uint16_t second,
                                          uint16_t millisecond) {
    DateSerial out = 0;
    if (!TryEncodeDateTimeParts(year, month, day, hour, minute, second, millisecond, out))
        RaiseInvalidDateTime(year, month, day, hour, minute, second, millisecond);
    return out;
}

} // namespace lunisol
