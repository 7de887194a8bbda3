#pragma once

#include "TempFolder.h"
#include "calendar/DateServices.h"
#include "events/EventFile.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace lunisol::events::test {

inline std::vector<CalendarDay> Days(std::initializer_list<std::array<int, 3>> dates) {
    std::vector<CalendarDay> out;
    for (const auto& d : dates)
        out.push_back(*CalendarDay::OfDate(d[0], d[1], d[2]));
    return out;
}

// Mother's birthday, lunar 八月十五 since 1957, reminded the day before at 09:00, counted in
// years, as the folder reads it back. In 2027 the day is 15 September.
inline EventRecord MothersBirthday(std::time_t stamped = 1797206400) {
    Event e;
    e.Title = "妈妈生日";
    e.Date = {true, 1957, 8, 15, false};
    e.Repetition = Repeat::YearlyLunar;
    e.Remind = {true, 1, 9 * 60};
    e.Count = YearCount::Birthday;
    return ParseEventFile(NewEventFileText(e, "mum@lunisol", stamped), "/f/mum.ics").Events.at(0);
}

// The shared temporary folder and file bytes, under the names the events tests use.
using lunisol::test::Content;
using lunisol::test::TempFolder;
using lunisol::test::WriteFile;

// "2014-11-02" for messages.
inline std::string Iso(CalendarDay day) {
    const CivilDate c = day.Date();
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", c.Year, c.Month, c.Day);
    return text;
}

inline std::vector<std::string> Isos(const std::vector<CalendarDay>& days) {
    std::vector<std::string> out;
    for (CalendarDay d : days)
        out.push_back(Iso(d));
    return out;
}

// The local zone of a test (a desktop in Asia/Shanghai), put back afterwards.
class InShanghai {
public:
    InShanghai() {
        if (const char* tz = std::getenv("TZ"))
            FBefore = tz;
        ::setenv("TZ", "Asia/Shanghai", 1);
        ::tzset();
    }
    ~InShanghai() {
        if (FBefore)
            ::setenv("TZ", FBefore->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    InShanghai(const InShanghai&) = delete;
    InShanghai& operator=(const InShanghai&) = delete;

private:
    std::optional<std::string> FBefore;
};

} // namespace lunisol::events::test
