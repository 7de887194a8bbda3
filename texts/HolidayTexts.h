#pragma once

#include "calendar/DateSerial.h"

#include <string>

// What the window says about a day's public holiday, free of widgets.
namespace lunisol {

// The hint's line about the day: "[假日] 春节 放假" for a day off, "[调休] 春节 上班" for a
// make-up working day, "[假日] 2028 年节假日安排尚未公布(数据至 2026 年)" for a day in a
// year past the data; empty for any other day (years before the data claim nothing).
std::string HolidayHintLine(DateSerial d);

// "2028 年节假日安排尚未公布" for a day in a year past the holiday data, else empty: without
// it, a month of that year would look as if it had no holidays.
std::string HolidaysUnknownLine(DateSerial d);

// The festival panel's words for the day: "春节(休)" or "春节(班)", the line above for a day
// past the data; empty for any other day.
std::string HolidayCaption(DateSerial d);

// Appends the hint line (after the hint break) and the caption's words to what AddFestivals
// composed, the caption's words in place of the default banner. A festival that the holiday
// names is named once, with the holiday's mark: "  中秋节(休)", not "  中秋节 中秋节(休)".
void AddHoliday(DateSerial d, std::string& hint, std::string& caption);

} // namespace lunisol
