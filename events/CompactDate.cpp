#include "events/CompactDate.h"

#include <cstdio>

namespace lunisol::events {

std::string CompactDate(CalendarDay day) {
    const CivilDate c = day.Date();
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", c.Year, c.Month, c.Day);
    return text;
}

std::optional<CalendarDay> DayOfCompact(std::string_view s) {
    if (s.size() != 8 || s.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const int y = std::stoi(std::string(s.substr(0, 4)));
    const int m = std::stoi(std::string(s.substr(4, 2)));
    const int d = std::stoi(std::string(s.substr(6, 2)));
    return CalendarDay::OfDate(y, m, d);
}

} // namespace lunisol::events
