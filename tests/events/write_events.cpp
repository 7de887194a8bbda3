// For the interoperability test: writes the events the window would make into a folder with
// the library, and prints the dates Lunisol gives each file within FROM..TO as JSON
// ({"file.ics": ["2027-09-15", ...], ...}), for other clients' readings to be compared with.
#include "events/EventFolder.h"

#include "calendar/DateServices.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

using namespace lunisol;
using namespace lunisol::events;

Event Make(const char* title, EventDate date, Repeat repeat, Skip skip = Skip::Backward) {
    Event e;
    e.Title = title;
    e.Date = date;
    e.Repetition = repeat;
    e.SkipRule = skip;
    e.Remind = {true, 1, 9 * 60};
    return e;
}

lunisol::CalendarDay DayOfIso(const char* iso) {
    int y = 0, m = 0, d = 0;
    if (std::sscanf(iso, "%d-%d-%d", &y, &m, &d) != 3)
        std::exit(1);
    const auto day = lunisol::CalendarDay::OfDate(y, m, d);
    if (!day)
        std::exit(1);
    return *day;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: lunisol_events_writer FOLDER FROM TO\n";
        return 1;
    }
    const std::string folder = argv[1];
    std::vector<Event> events{
        Make("公历生日", {false, 1990, 2, 28, false}, Repeat::YearlyGregorian),
        Make("闰日生日", {false, 2000, 2, 29, false}, Repeat::YearlyGregorian),
        Make("妈妈生日", {true, 1957, 8, 15, false}, Repeat::YearlyLunar),
        Make("三十生日 提前", {true, 2023, 8, 30, false}, Repeat::YearlyLunar, Skip::Backward),
        Make("三十生日 推后", {true, 2023, 8, 30, false}, Repeat::YearlyLunar, Skip::Forward),
        Make("三十生日 不过", {true, 2023, 8, 30, false}, Repeat::YearlyLunar, Skip::Omit),
        Make("闰月忌日 提前", {true, 2020, 4, 15, true}, Repeat::YearlyLunar, Skip::Backward),
        Make("闰月忌日 推后", {true, 2020, 4, 15, true}, Repeat::YearlyLunar, Skip::Forward),
        Make("闰月忌日 不过", {true, 2020, 4, 15, true}, Repeat::YearlyLunar, Skip::Omit),
        Make("闰月和本月", {true, 2020, 4, 15, true}, Repeat::YearlyLunar, Skip::Omit),
        Make("初一十五", {true, 2024, 1, 1, false}, Repeat::MonthlyLunar, Skip::Omit),
        Make("每月三十", {true, 2024, 1, 1, false}, Repeat::MonthlyLunar, Skip::Backward),
        Make("一次", {true, 2030, 5, 5, false}, Repeat::None),
    };
    events[9].LeapAndRegular = true;
    events[10].MonthDays = {1, 15};
    events[11].MonthDays = {30};
    for (const Event& e : events) {
        const WriteResult r = CreateEventFile(folder, e, 1797206400);
        if (r.Status != WriteStatus::Written) {
            std::cerr << e.Title << ": " << r.Why << "\n";
            return 2;
        }
    }
    const lunisol::CalendarDay from = DayOfIso(argv[2]), to = DayOfIso(argv[3]);
    const FolderContent content = ReadEventFolder(folder);
    std::cout << "{";
    for (std::size_t i = 0; i < content.Events.size(); ++i) {
        const EventRecord& e = content.Events[i];
        std::cout << (i ? ",\n" : "\n") << "\"" << e.Path.substr(e.Path.rfind('/') + 1) << "\": [";
        const auto days = e.Occurrences(from, to);
        for (std::size_t k = 0; k < days.size(); ++k) {
            const CivilDate c = days[k].Date();
            std::printf("%s\"%04d-%02d-%02d\"", k ? ", " : "", c.Year, c.Month, c.Day);
            std::fflush(stdout);
        }
        std::cout << "]";
    }
    std::cout << "\n}\n";
    return content.Problems.empty() ? 0 : 2;
}
