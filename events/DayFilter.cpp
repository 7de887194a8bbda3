#include "events/DayFilter.h"

#include "calendar/DateServices.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace lunisol::events {

namespace {

// More than a zone's offset (at most 99:59:59 in iCalendar's syntax) and the local zone's
// together can move a time's day.
constexpr int32_t kMarginDays = 7;

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool StartsWithNoCase(std::string_view line, std::string_view start) {
    if (line.size() < start.size())
        return false;
    for (std::size_t i = 0; i < start.size(); ++i)
        if (Upper(line[i]) != start[i])
            return false;
    return true;
}

// The property `name`, its parameters or its value following.
bool IsProperty(std::string_view line, std::string_view name) {
    return line.size() > name.size() && (line[name.size()] == ':' || line[name.size()] == ';') &&
           StartsWithNoCase(line, name);
}

// The value after the parameters (a ':' inside a quoted parameter value is not the end).
std::string_view ValueOf(std::string_view line) {
    constexpr std::string_view kDateList = "RDATE;VALUE=DATE:"; // as most files write them
    if (line.starts_with(kDateList))
        return line.substr(kDateList.size());
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return line.substr(i + 1);
    }
    return {};
}

struct CivilValue {
    int Year = 0, Month = 0, Day = 0;
};

// The date a value starts with (a date, a time or a period), where it is one.
std::optional<CivilValue> DateOf(std::string_view value) {
    if (value.size() < 8)
        return std::nullopt;
    int digits[8];
    for (int i = 0; i < 8; ++i) {
        if (value[i] < '0' || value[i] > '9')
            return std::nullopt;
        digits[i] = value[i] - '0';
    }
    const CivilValue date{digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3],
                          digits[4] * 10 + digits[5], digits[6] * 10 + digits[7]};
    DateSerial d = 0;
    if (!TryEncodeDatePart(date.Year, date.Month, date.Day, d))
        return std::nullopt;
    return date;
}

bool Near(const CivilValue& date, CalendarDay first, CalendarDay last, int32_t margin) {
    const std::optional<CalendarDay> day = CalendarDay::OfDate(date.Year, date.Month, date.Day);
    if (!day)
        return false; // no such day that year
    return *day >= first - margin && *day <= last + margin;
}

// Whether every value of the list is a date far enough from first..last; false where one is
// near or not read plainly. A date (YYYYMMDD) is its own day; a time may lie on another day
// in the local zone. With `yearly`, each value stands for its month and day in every year
// from its own on (a time's 29th to 31st as the 28th, three days more of margin, for the
// years without the day).
// The days asked, also as the numbers YYYYMMDD, which order as the days do: most values (RDATE
// lists) are told by that alone (a date that does not exist counts as near within the span,
// and is no day outside it).
struct Span {
    Span(CalendarDay first, CalendarDay last) : First(first), Last(last) {
        const CivilDate low = first.Date(), high = last.Date();
        Lowest = low.Year * 10000 + low.Month * 100 + low.Day;
        Highest = high.Year * 10000 + high.Month * 100 + high.Day;
    }
    CalendarDay First, Last;
    int Lowest = 0, Highest = 0;
};

bool AllFarFrom(std::string_view values, const Span& span, bool yearly = false) {
    const CalendarDay first = span.First, last = span.Last;
    while (true) {
        const std::size_t comma = values.find(',');
        const std::string_view value = values.substr(0, comma);
        if (!yearly && value.size() == 8 &&
            std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            int number = 0;
            for (const char c : value)
                number = number * 10 + (c - '0');
            if (number >= span.Lowest && number <= span.Highest)
                return false;
            if (comma == std::string_view::npos)
                return true;
            values.remove_prefix(comma + 1);
            continue;
        }
        const auto date = DateOf(value);
        const bool day = value.size() == 8;
        const int32_t margin = day ? 0 : kMarginDays;
        if (!date || Near(*date, first, last, margin))
            return false;
        if (yearly) {
            const int32_t wider = day ? 0 : margin + 3;
            const int fromYear = (first - wider).Date().Year, toYear = (last + wider).Date().Year;
            for (int year = std::max(fromYear, date->Year); year <= toYear; ++year)
                if (Near({year, date->Month, day ? date->Day : std::min(date->Day, 28)}, first,
                         last, wider))
                    return false;
        }
        if (comma == std::string_view::npos)
            return true;
        values.remove_prefix(comma + 1);
    }
}

bool IsLine(std::string_view line, std::string_view whole) {
    return line.size() == whole.size() && StartsWithNoCase(line, whole);
}

// A VTIMEZONE's own line: its properties, and its observances' beginnings and ends in
// order (`observance` is the one open). What else a broken zone holds, libical may read as
// the event's own lines.
bool IsZoneLine(std::string_view line, std::string_view& observance) {
    for (const std::string_view kind : {"STANDARD", "DAYLIGHT"}) {
        if (line.size() == 6 + kind.size() && StartsWithNoCase(line, "BEGIN:") &&
            StartsWithNoCase(line.substr(6), kind)) {
            if (!observance.empty())
                return false;
            observance = kind;
            return true;
        }
        if (line.size() == 4 + kind.size() && StartsWithNoCase(line, "END:") &&
            StartsWithNoCase(line.substr(4), kind)) {
            if (observance != kind)
                return false;
            observance = {};
            return true;
        }
    }
    if (StartsWithNoCase(line, "X-"))
        return true;
    for (const std::string_view name : {"TZID", "TZURL", "LAST-MODIFIED", "TZNAME", "TZOFFSETFROM",
                                        "TZOFFSETTO", "DTSTART", "RRULE", "RDATE", "COMMENT"})
        if (IsProperty(line, name))
            return true;
    return false;
}

} // namespace

bool MayFallWithin(std::string_view content, CalendarDay first, CalendarDay last) {
    const Span span(first, last);
    bool inZone = false; // a VTIMEZONE's rules give no day of an event
    std::string_view observance;
    bool yearly = false; // RRULE:FREQ=YEARLY alone: every DTSTART's month and day each year
    std::vector<std::string_view> starts;
    std::size_t at = 0;
    while (at < content.size()) {
        const char* end =
            static_cast<const char*>(std::memchr(content.data() + at, '\n', content.size() - at));
        const std::size_t next =
            end ? static_cast<std::size_t>(end - content.data()) + 1 : content.size();
        std::string_view line = content.substr(at, next - at);
        at = next;
        if (line.starts_with(' ') || line.starts_with('\t'))
            continue; // the rest of a folded line, judged by its start
        // A folded line whose name is not all on its first line, or that is one of those
        // read here, is not read plainly.
        if (at < content.size() && (content[at] == ' ' || content[at] == '\t')) {
            const std::size_t nameEnd = line.find_first_of(";:");
            if (nameEnd == std::string_view::npos)
                return true;
            const std::string_view name = line.substr(0, nameEnd);
            for (const std::string_view read : {"RRULE", "DTSTART", "RDATE", "BEGIN", "END"})
                if (name.size() == read.size() && StartsWithNoCase(name, read))
                    return true;
            continue;
        }
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.remove_suffix(1);
        if (IsLine(line, "BEGIN:VTIMEZONE")) {
            if (inZone)
                return true;
            inZone = true;
        } else if (IsLine(line, "END:VTIMEZONE")) {
            if (!inZone || !observance.empty())
                return true;
            inZone = false;
        } else if (inZone) {
            if (!IsZoneLine(line, observance)) // not where a reader expects it
                return true;
        } else if (IsProperty(line, "RRULE")) {
            const std::string_view rule = ValueOf(line);
            if (rule.size() != 11 || !StartsWithNoCase(rule, "FREQ=YEARLY"))
                return true;
            yearly = true;
        } else if (IsProperty(line, "DTSTART")) {
            starts.push_back(ValueOf(line));
        } else if (IsProperty(line, "RDATE") && !AllFarFrom(ValueOf(line), span)) {
            return true;
        }
    }
    for (const std::string_view start : starts)
        if (!AllFarFrom(start, span, yearly))
            return true;
    return false;
}

} // namespace lunisol::events
