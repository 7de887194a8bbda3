#pragma once

#include "calendar/DateSerial.h"
#include "cli/DayReport.h"

#include <string>
#include <string_view>
#include <vector>

// What `bar` prints for a status bar.
namespace lunisol::cli {

// «冬月十七».
inline constexpr std::string_view kDefaultBarFormat = "{lunar_month}{lunar_day}";
inline constexpr std::string_view kBarPlaceholders =
    "{lunar_month} {lunar_day} {term} {festival} {year_pillar} {date}";

// Those of festival, term, holiday (a day off by a notice), workday (a make-up working day)
// and event (one of the user's events) that apply to the day, in that order: Waybar's
// classes for the day's style.
std::vector<std::string> BarClasses(const DayReport& report);

// Waybar reads the text and the tooltip as Pango markup: &, < and > as entities.
std::string MarkupEscaped(std::string_view text);

// The format with its placeholders replaced; an unknown one is a usage error. The year pillar
// is that of the report's minute (the year turns at 立春).
std::string FormatBarText(std::string_view format, const DayReport& report);

} // namespace lunisol::cli
