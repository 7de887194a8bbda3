// The zones of event files: which VTIMEZONEs are used and what they cost, which TZIDs reach the
// system's zone files, and one zone for every file that carries the same VTIMEZONE.
#include "events/IcalText.h"
#include "events/IcalZones.h"

#include <gtest/gtest.h>

#include <string>

namespace lunisol::events {
namespace {

// The observance goes inside the STANDARD block without a final line break: a DTSTART line and, if
// wanted, an RRULE line after it.
std::string Calendar(const std::string& tzid, const std::string& observance) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTIMEZONE\r\nTZID:" + tzid +
           "\r\nBEGIN:STANDARD\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n" + observance +
           "\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\nEND:VCALENDAR\r\n";
}

TEST(IcalZones, ObservancesThatCostTooMuchAreRefused) {
    struct Case {
        const char* observance;
        bool usable;
        // Not checked for refused rows, whose 0 is only a filler.
        long atMost; // the estimated cost, where usable
    };
    const Case cases[] = {
        {"DTSTART:19701025T030000\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU", true, 1000},
        {"DTSTART:16011104T020000\r\nRRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=11", true,
         1000}, // Outlook
        {"DTSTART:19701025T030000\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYMONTHDAY=8,9,10,11,12,13,14;"
         "BYDAY=SU",
         true, 1000},
        {"DTSTART:19700101T000000", true, 10},
        {"DTSTART:19700101T000000\r\nRRULE:FREQ=SECONDLY", false, 0},
        {"DTSTART:19700101T000000\r\nRRULE:FREQ=HOURLY;BYMONTH=3", false, 0},
        {"DTSTART:19700101T000000\r\nRRULE:FREQ=DAILY;BYHOUR=1,2", false, 0},
        // Usable, but a file's share of the work is too small for it.
        {"DTSTART:00010101T000000\r\nRRULE:FREQ=DAILY", true, 1000000},
    };
    for (const Case& c : cases) {
        const IcalComponent root = ParseIcal(Calendar("Test/Zone", c.observance));
        // Owned by root, so it must not be used after root is gone.
        icalcomponent* vtimezone =
            icalcomponent_get_first_component(root.get(), ICAL_VTIMEZONE_COMPONENT);
        long cost = 0;
        // An empty result means usable; the cost comes back through the pointer.
        const auto problem = ZoneProblem(vtimezone, &cost);
        EXPECT_EQ(!problem, c.usable) << c.observance;
        if (c.usable) {
            EXPECT_LE(cost, c.atMost) << c.observance;
        }
    }
    // The last row again. ZoneProblem alone accepts it, but a daily rule from year 1 has over
    // 700,000 onsets by now, more than CalendarZones will spend on one file, so the zone is not
    // found and the problem says why.
    const IcalComponent costly =
        ParseIcal(Calendar("Test/Zone", "DTSTART:00010101T000000\r\nRRULE:FREQ=DAILY"));
    CalendarZones zones(costly.get());
    EXPECT_EQ(zones.Find("Test/Zone"), nullptr);
    EXPECT_NE(zones.Problem().English.find("too costly"), std::string::npos)
        << zones.Problem().English;
}

TEST(IcalZones, OnlyZoneNamesReachTheSystemsZoneFiles) {
    // A TZID may carry a vendor's prefix before the zone name and still find the system's zone.
    for (const char* name : {"Asia/Shanghai", "/freeassociation.sourceforge.net/Asia/Shanghai",
                             "/mozilla.org/20070129_1/Asia/Shanghai", "UTC"})
        EXPECT_NE(SystemZone(name), nullptr) << name;
    // To the file system "Asia//Shanghai" is the same file as "Asia/Shanghai", so its refusal
    // shows that the name itself is checked, not just whether a file opens.
    for (const char* name :
         {"", "China Standard Time", "../../../../etc/passwd", "Asia/../../../etc/passwd",
          "/proc/self/fd/0", "Asia/Shanghai/", "Asia//Shanghai"})
        EXPECT_EQ(SystemZone(name), nullptr) << name;
}

TEST(IcalZones, FilesThatCarryTheSameZoneShareIt) {
    // Not a name the system knows, so the zone can only come from the VTIMEZONE.
    const std::string text = Calendar(
        "Europe/Test", "DTSTART:19701025T030000\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU");
    // Parsed twice to get two separate component trees; equal pointers below then mean sharing,
    // not one tree seen twice.
    const IcalComponent first = ParseIcal(text), second = ParseIcal(text);
    CalendarZones a(first.get()), b(second.get());
    const IcalZone zone = a.Find("Europe/Test");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(b.Find("Europe/Test"), zone);
    // The zone outlives the calendars it came from.
    const IcalComponent third = ParseIcal(Calendar("Europe/Other", "DTSTART:19700101T000000"));
    // The temporary CalendarZones is destroyed at the end of this statement, so the handle alone
    // keeps the zone alive when its TZID is read below.
    const IcalZone other = CalendarZones(third.get()).Find("Europe/Other");
    ASSERT_NE(other, nullptr);
    EXPECT_STREQ(icaltimezone_get_tzid(other.get()), "Europe/Other");
}

} // namespace
} // namespace lunisol::events
