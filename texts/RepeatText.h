#pragma once

#include "calendar/CalendarDay.h"
#include "events/ChineseRule.h"
#include "events/EventFile.h"

#include <cstdint>
#include <string>

// How an event repeats, in the words the event list shows.
namespace lunisol::events {

// «每年农历八月十五», «每年农历四月、闰四月初十», «每月农历初一、十五»; months or days that the
// rule leaves out are those of `start`.
std::string ChineseRuleText(const ChineseRule& rule, CalendarDay start);

// The rule's words for a lunar repetition (a standard RRULE of another client's, else our
// own), «每年公历3月8日», «按公历规则重复» for any other RRULE, «共 5 个日期» for a list of
// dates without a rule, «一次».
std::string RepeatText(const EventRecord& event);

// The event's dates in words, for a sentence that names the event: the repetition where it
// names the date («每年农历八月十五», «每年公历3月8日»), else the first date («2027年6月1日»),
// with the repetition after it where there is one («2027年6月1日起，共 5 个日期»).
std::string DatesInWords(const EventRecord& event);

} // namespace lunisol::events
