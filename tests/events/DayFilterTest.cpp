// A file that has a day within a range is never left out by the look at its text that a
// one-day command takes instead of parsing it: checked against the parser on the other
// clients' files, the hostile ones and the tests' own inputs, every day of six years, and on
// the cases that read the text differently from a plain line.
#include "events/DayFilter.h"

#include "EventsTestSupport.h"
#include "events/EventFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace lunisol::events {
namespace {

namespace fs = std::filesystem;

using test::Content;

TEST(DayFilter, NoDayOfAnyFileIsLeftOut) {
    const CalendarDay first = *CalendarDay::OfDate(2023, 1, 1),
                      last = *CalendarDay::OfDate(2028, 12, 31);
    int files = 0, leftOut = 0;
    for (const char* kind : {"clients", "hostile", "inputs"})
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(LUNISOL_TEST_EVENT_FILES) / kind)) {
            if (entry.path().extension() != ".ics")
                continue;
            ++files;
            const std::string content = Content(entry.path());
            std::vector<CalendarDay> days;
            for (const EventRecord& event : ParseEventFile(content).Events)
                for (const CalendarDay day : event.Occurrences(first, last))
                    days.push_back(day);
            for (const CalendarDay day : days)
                EXPECT_TRUE(MayFallWithin(content, day, day))
                    << entry.path() << " on " << test::Iso(day);
            for (CalendarDay day = first; day <= last; day += 7)
                leftOut += !MayFallWithin(content, day, day);
        }
    EXPECT_GE(files, 16);
    EXPECT_GT(leftOut, 0); // and it does leave files out
}

TEST(DayFilter, WhatIsNotReadPlainlyIsParsed) {
    const std::string head = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:x\r\n";
    const std::string tail = "END:VEVENT\r\nEND:VCALENDAR\r\n";
    const CalendarDay day = *CalendarDay::OfDate(2027, 9, 15);
    const struct {
        const char* lines;
        bool may;
    } cases[] = {
        {"DTSTART;VALUE=DATE:20270915\r\n", true},
        {"DTSTART;VALUE=DATE:20270914\r\n", false}, // a date is its own day
        {"DTSTART:20270914T230000Z\r\n", true},     // a time may be the next day here
        {"DTSTART:20270901T090000Z\r\n", false},
        {"DTSTART;VALUE=DATE:20200101\r\nRDATE;VALUE=DATE:20260101,20270915\r\n", true},
        {"dtstart;value=date:20270915\r\n", true},                 // names in any case
        {"DTSTART;TZID=\"a:20200101\":20270915T090000\r\n", true}, // a ':' in a quoted value
        {"DTSTART;VALUE=DATE:20200915\r\nRRULE:FREQ=YEARLY\r\n", true},
        {"DTSTART;VALUE=DATE:20200914\r\nRRULE:FREQ=YEARLY\r\n", false},
        {"DTSTART;VALUE=DATE:20280915\r\nRRULE:FREQ=YEARLY\r\n", false}, // from its year on
        {"DTSTART;VALUE=DATE:20200101\r\nRRULE:FREQ=WEEKLY\r\n", true},
        {"DTSTART;VALUE=DATE:20200101\r\nRRU\r\n LE:FREQ=WEEKLY\r\n", true}, // a name folded
        {"DTSTART;VALUE=DATE:202709\r\n 15\r\n", true},                      // a value folded
        {"DTSTART;VALUE=DATE:20200101\r\nDESCRIPTION:long\r\n  text 20270915\r\n", false},
        {"DTSTART;VALUE=DATE:2027-09-15\r\n", true}, // not a plain date
        {"BEGIN:VTIMEZONE\r\nBEGIN:STANDARD\r\nDTSTART:19701025T030000\r\nRRULE:FREQ=YEARLY;"
         "BYMONTH=10\r\n"
         "END:STANDARD\r\nEND:VTIMEZONE\r\nDTSTART;VALUE=DATE:20200101\r\n",
         false},
        {"BEGIN:VTIMEZONE\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20200101\r\n", true},
        // A broken zone, whose rules libical may give the event: a misspelt end, a line no
        // zone has.
        {"BEGIN:VTIMEZONE\r\nBEGIN:DAYLIGHT\r\nEND:DAYLIHT\r\nDTSTART:19701025T030000\r\n"
         "RRULE:FREQ=YEARLY;BYMONTH=10\r\nEND:VTIMEZONE\r\nDTSTART;VALUE=DATE:20200101\r\n",
         true},
        {"BEGIN:VTIMEZONE\r\nSUMMARY:x\r\nEND:VTIMEZONE\r\nDTSTART;VALUE=DATE:20200101\r\n", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MayFallWithin(head + c.lines + tail, day, day), c.may) << c.lines;
}

} // namespace
} // namespace lunisol::events
