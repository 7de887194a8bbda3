#pragma once

#include "calendar/DateSerial.h"
#include "cli/Arguments.h"

#include <span>
#include <string>
#include <string_view>

// The commands of lunisol-cal, one table: `events` and `export` join it with the events library.
namespace lunisol::cli {

// What a run knows besides its arguments.
struct Context {
    DateSerial Now = 0;       // the present minute (-H replaces it)
    bool Terminal = false;    // standard output is a terminal: today may be highlighted
    int FirstWeekday = 1;     // the locale's, 1 = Sunday .. 7 = Saturday
};

// A command gives its whole output as one text, so that nothing reaches standard output when
// it fails half-way.
using CommandRun = std::string (*)(const ParsedArguments&, const Context&);

struct Command {
    std::string_view Name;   // empty for the month print, which takes no command word
    std::span<const OptionSpec> Options;
    CommandRun Run;
    std::string_view Synopsis;
};

std::span<const Command> Commands();
// The command named by word; nullptr for none.
const Command* FindCommand(std::string_view word);

// The options that every command takes: -o FILE and -h/--help.
inline constexpr OptionSpec kOutputOption{"--output", "-o", true};
inline constexpr OptionSpec kHelpOption{"--help", "-h", false};
// -H: the present day (or minute) for tests and scripts.
inline constexpr OptionSpec kTodayOption{"", "-H", true};

// The present minute: -H where given, else the context's.
DateSerial PresentMoment(const ParsedArguments& arguments, const Context& context);

// The commands (each in a file of its own).
std::string RunMonth(const ParsedArguments& arguments, const Context& context);
std::string RunDay(const ParsedArguments& arguments, const Context& context);
std::string RunLunar(const ParsedArguments& arguments, const Context& context);
std::string RunBar(const ParsedArguments& arguments, const Context& context);

// The usage text (--help).
std::string UsageText();

} // namespace lunisol::cli
