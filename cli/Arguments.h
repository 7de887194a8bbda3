#pragma once

#include "calendar/CalendarDay.h"
#include "calendar/DateSerial.h"

#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The one grammar of every command: options, dates, ranges, and the two kinds of failure.
namespace lunisol::cli {

// Bad input (status 1): the message says what and why, in one line.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A folder or file that cannot be read or written (status 2).
struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An option a command takes: its long name ("--json"), its short one where it has one ("-o"),
// and whether a value follows it.
struct OptionSpec {
    std::string_view Long;
    std::string_view Short;
    bool TakesValue = false;
};

struct ParsedArguments {
    std::vector<std::string> Positionals;
    // By the option's long name (its short one where it has none); flags hold an empty value.
    std::map<std::string, std::string, std::less<>> Options;

    bool Has(std::string_view name) const { return Options.contains(name); }
    std::optional<std::string> Value(std::string_view name) const;
};

// Options and positional words, in any order. "--name value", "--name=value" and "-o value"
// give values; "--" ends the options; a lone "-" is a positional word. An option that the
// command does not take, one given twice and one without its value are usage errors.
ParsedArguments ParseArguments(std::span<const std::string> words,
                               std::span<const OptionSpec> options);

// A date written YYYY-MM-DD (four, two and two digits, a real day of years 1 to 9999), at
// 00:00. `what` names the argument in the error ("--from", "the date").
DateSerial ParseDate(std::string_view text, std::string_view what);
// YYYY-MM-DD or YYYY-MM-DDTHH:MM (24-hour clock), the minute 00:00 when only a date is given.
DateSerial ParseMinute(std::string_view text, std::string_view what);
// A whole decimal number within first..last.
int ParseNumber(std::string_view text, int first, int last, std::string_view what);

// YYYY-MM-DD of a day; YYYY-MM-DDTHH:MM of a minute.
std::string DateText(DateSerial d);
inline std::string DateText(CalendarDay day) { return DateText(day.Start()); }
std::string MinuteText(DateSerial d);

// Days from From to To, both included.
struct DateRange {
    CalendarDay From;
    CalendarDay To;
    friend bool operator==(const DateRange&, const DateRange&) = default;
};
// --from and --to of parsed arguments, where given, over the defaults; --from after --to is
// a usage error.
DateRange ParseRange(const ParsedArguments& arguments, DateRange defaults);

// The days that carry lunar dates, for the commands that speak of one day.
void RequireLunarTables(DateSerial d, std::string_view what);

} // namespace lunisol::cli
