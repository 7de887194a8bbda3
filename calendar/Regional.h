#pragma once

#include "calendar/DateSerial.h"

#include <array>
#include <string>
#include <string_view>

namespace lunisol {

// The user's regional formats, read once at start by the application (from the system
// locale) and used by the Qt-free date services. The defaults stand when no locale is
// available (the C/POSIX locale). Formats use Qt's date and time patterns.
struct RegionalSettings {
    std::string ShortDateFormat = "yyyy/M/d";
    std::string LongTimeFormat = "H:mm:ss"; // without its time-zone part
    std::string DateSeparator = "/";
    std::string TimeSeparator = ":";
    std::string DecimalPoint = ".";
    std::string AmText = "AM";
    std::string PmText = "PM";
    std::array<std::string, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::array<std::string, 7> LongDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
    std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<std::string, 12> LongMonthNames{"January",   "February", "March",    "April",
                                               "May",       "June",     "July",     "August",
                                               "September", "October",  "November", "December"};
};

const RegionalSettings& Regional();
void SetRegional(RegionalSettings settings);

// A time pattern with its time-zone fields ("t" and what only surrounds them) removed.
std::string WithoutTimeZone(std::string_view pattern);

// Renders a date and time with a Qt date/time pattern: d dd ddd dddd, M MM MMM MMMM,
// yy yyyy, h hh H HH, m mm, s ss, z zzz, AP ap A a, 't' quoted text; other characters
// stand as they are.
std::string FormatDateTime(std::string_view pattern, CivilDate date, TimeOfDay time,
                           const RegionalSettings& settings);

} // namespace lunisol
