/*
 * Builds and reads dates and numbers as the rest of the program needs them: checked dates, the
 * current time, and texts in the regional formats. The current time comes from a replaceable clock
 * shared by the whole process; Today and CurrentDateTime go through it, while SystemLocalNow reads
 * the system directly. MakeDate and ParseInteger throw on bad input, where the text functions
 * return an empty or zero text.
 */
#include "calendar/DateServices.h"

#include "calendar/Regional.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <utility>

namespace lunisol {

namespace {

// A static inside the function exists from its first use, so a clock can be set even during the
// start-up of other static objects.
ClockSource& Clock() {
    static ClockSource clock;
    return clock;
}

} // namespace

DateSerial MakeDate(int year, int month, int day) {
    DateSerial d = 0;
    if (!TryEncodeDatePart(year, month, day, d))
        throw EConvertError("Invalid argument to date encode");
    return d;
}

void SetClock(ClockSource clock) { Clock() = std::move(clock); }

DateSerial SystemLocalNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    DateSerial date = 0;
    double time = 0;
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec; // a leap second stays in its minute
    // tm counts years from 1900 and months from 0. If either part is refused, the result is day 0.
    if (!TryEncodeDatePart(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date) ||
        !TryEncodeTimePart(local.tm_hour, local.tm_min, second,
                           static_cast<int>(now.tv_nsec / 1000000), time))
        return 0;
    return date + time;
}

DateSerial CurrentDateTime() {
    // An empty clock means the system's, so SetClock with an empty one brings that back.
    const auto& clock = Clock();
    return clock ? clock() : SystemLocalNow();
}

DateSerial Today() {
    int32_t day = 0;
    // Drops the time of day; a clock value that is NaN or out of range gives day 0.
    return DayNumberOf(CurrentDateTime(), day) ? day : 0;
}

std::string MonthDayText(DateSerial d) {
    const CivilDate date = SplitDate(d);
    // 4 February gives "0204". A value outside the date range splits into zeros and gives "0000".
    std::string text(4, '0');
    text[0] = static_cast<char>('0' + date.Month / 10);
    text[1] = static_cast<char>('0' + date.Month % 10);
    text[2] = static_cast<char>('0' + date.Day / 10);
    text[3] = static_cast<char>('0' + date.Day % 10);
    return text;
}

std::string DateTimeText(DateSerial d) {
    int32_t day = 0;
    if (!DayNumberOf(d, day))
        return {};
    const RegionalSettings& settings = Regional();
    const CivilDate date = SplitDate(d);
    const TimeOfDay time = SplitTime(d);
    std::string text = FormatDateTime(settings.ShortDateFormat, date, time, settings);
    // Midnight shows the date alone. Milliseconds are not looked at, so 00:00:00.400 counts as
    // midnight too.
    if (time.Hour != 0 || time.Minute != 0 || time.Second != 0)
        text += ' ' + FormatDateTime(settings.LongTimeFormat, date, time, settings);
    return text;
}

std::string ShortWeekdayNames(int weekday) {
    if (weekday < 1 || weekday > 7)
        return {};
    return Regional().ShortDayNames[weekday - 1];
}

std::string IntegerText(int64_t value) { return std::to_string(value); }

int32_t ParseInteger(std::string_view text) {
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // from_chars alone would accept a leading '-' twice over and stop at the first non-digit
    bool ok = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    int64_t magnitude = 0;
    if (ok) {
        // Strips leading zeros but keeps the last digit: for "000" the search finds nothing, the
        // minimum picks index 2 and "0" remains.
        digits = digits.substr(std::min(digits.find_first_not_of('0'), digits.size() - 1));
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
        // The negative side reaches one further: "-2147483648" passes, "2147483648" does not. The
        // 64-bit magnitude holds both, and negating it before the cast cannot overflow.
        ok = error == std::errc{} && end == digits.data() + digits.size() &&
             magnitude <= (negative ? 2147483648LL : 2147483647LL);
    }
    if (!ok)
        throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

} // namespace lunisol
