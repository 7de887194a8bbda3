#pragma once

#include "calendar/CalendarDay.h"
#include "events/Event.h"
#include "events/EventFolder.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the event editor says, free of Qt: the choices for a date that some years (months) lack,
// the preview of the next dates, and the sentences for what could not be written.
namespace lunisol {

// One choice of what a lunar repetition does where its date does not exist.
struct SkipChoice {
    std::string Text;
    events::Skip Rule = events::Skip::Backward;
    bool LeapAndRegular = false; // «闰月和本月都过»
    friend bool operator==(const SkipChoice&, const SkipChoice&) = default;
};

// The choices that matter for the event as it stands, the first the default; none where its
// date exists every year (month), or where the date itself does not exist (a day 30 that its
// month lacks that year has them). A leap-month date of a yearly lunar repetition names the
// months: «没有闰八月的年份在八月过» (BACKWARD), «…在九月过» (FORWARD), «…不过» (OMIT),
// «闰月和本月都过»; day 30 «提前到廿九» (蜡月三十 every year: «每年除夕（蜡月最后一天）»),
// «推到下月初一», «当年不过» (a monthly repetition: «当月不过»).
std::vector<SkipChoice> SkipChoices(const events::Event& event);

// The next `count` days of the event from `today` on: «2027年9月15日、2028年10月3日、…»;
// «以后没有了» when there is none (a date that has passed). Empty for an event whose date or
// rule does not validate (the title plays no part).
std::string NextDatesText(const events::Event& event, CalendarDay today, std::size_t count = 3);

// The same from the days a file gives (its RDATEs, another client's rule), for an event
// shown as it was read.
std::string NextDatesText(const events::EventRecord& record, CalendarDay today,
                          std::size_t count = 3);

// Why a file Lunisol read cannot be edited, for the editor: a sentence with the reason.
std::string ReadOnlyText(std::string_view why);

// What saving does to another client's lunar RRULE (RSCALE), which CalDAV servers refuse.
std::string LunarRuleSavedAsDatesText();

// A write the system refused: the sentence with its reason.
std::string WriteFailedText(const events::WriteResult& result);

} // namespace lunisol
