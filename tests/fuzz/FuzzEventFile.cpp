// Any bytes as an event file: the reader gives events or one reason, never both nor neither;
// the dates stay sorted, once each, within the range asked and the cap; an edit that is
// written reads back as the same event; the occurrences with their times agree with the days;
// a day it has is never left out by the look at its text that one-day commands take. The rest
// of the input is a rule.
#include "FuzzCheck.h"
#include "events/DayFilter.h"
#include "events/EventFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using lunisol::CalendarDay;

void CheckDays(const std::vector<CalendarDay>& days, CalendarDay first, CalendarDay last,
               std::size_t cap) {
    Check(days.size() <= cap && std::is_sorted(days.begin(), days.end()) &&
          std::adjacent_find(days.begin(), days.end()) == days.end());
    Check(days.empty() || (days.front() >= first && days.back() <= last));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lunisol::events;
    const std::string content(reinterpret_cast<const char*>(data), size);
    const EventFileContent file = ParseEventFile(content, "f.ics");
    Check(file.Events.empty() != file.Error.empty());

    const CalendarDay first{401}, last{73415}; // 1901-02-04 .. 2100-12-31
    const CalendarDay nearFirst{45000}, nearLast{45400};
    for (const EventRecord& event : file.Events) {
        CheckDays(event.Occurrences(first, last, 500), first, last, 500);
        const std::vector<CalendarDay> near = event.Occurrences(nearFirst, nearLast);
        CheckDays(near, nearFirst, nearLast, kMaxOccurrences);
        // A one-day command never leaves out a file that has the day.
        for (const CalendarDay day : near)
            Check(MayFallWithin(content, day, day));
        // The occurrences with their times: by start, each on a day of the range, and the
        // same days as Occurrences gives.
        const auto times = event.Times(nearFirst, nearLast, 500);
        Check(times.size() <= 500 && event.Alarms.size() <= kMaxAlarms);
        std::vector<CalendarDay> days;
        for (std::size_t i = 0; i < times.size(); ++i) {
            Check(times[i].Day >= nearFirst && times[i].Day <= nearLast);
            Check(!times[i].Time || (times[i].Time->Start >= 0 && times[i].Time->Start < 1440));
            Check(i == 0 || times[i - 1].Day <= times[i].Day);
            if (days.empty() || days.back() != times[i].Day)
                days.push_back(times[i].Day);
        }
        if (times.size() < 500)
            Check(days == near);
        if (event.ReadOnly || Validate(event.Model))
            continue;
        // An edit is written only where it reads back whole; otherwise it is refused.
        const auto edited = EditedEventFileText(content, event.Model, 0);
        if (!edited)
            continue;
        const EventFileContent again = ParseEventFile(*edited);
        Check(!again.Events.empty() && !again.Events.front().ReadOnly);
        Check(again.Events.front().Model.Title == TrimmedTitle(event.Model.Title));
        Check(again.Events.front().Model.Repetition == event.Model.Repetition);
    }

    // The input as a rule text, expanded from a day of the tables.
    if (const auto rule = ParseChineseRule(content)) {
        Check(ParseChineseRule(FormatChineseRule(*rule)) == rule);
        const CalendarDay start{40000}, end{48000};
        CheckDays(ExpandChineseRule(*rule, start, start, end, 300), start, end, 300);
    }
    return 0;
}
