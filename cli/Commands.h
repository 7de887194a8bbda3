#pragma once

#include "calendar/AtomicFile.h"
#include "calendar/DateSerial.h"
#include "cli/Arguments.h"
#include "cli/EventList.h"

#include <span>
#include <string>
#include <string_view>

// The commands of lunisol-cal, one table.
namespace lunisol::cli {

// What a run knows besides its arguments.
struct Context {
    DateSerial Now = 0;      // the present minute (-H replaces it)
    bool Terminal = false;   // standard output is a terminal: today may be highlighted
    int FirstWeekday = 1;    // the locale's, 1 = Sunday .. 7 = Saturday
    std::string EventFolder; // the window's folder of events (--dir replaces it)
};

// A command gives its whole output as one text, so that nothing reaches standard output when
// it fails half-way; what it says of the files it read goes to the diagnostics.
using CommandRun = std::string (*)(const ParsedArguments&, const Context&, Diagnostics&);
// A command whose output can be large reads and checks all it needs first (failing there
// writes nothing), then gives what writes the output piece by piece, so that it is never
// held whole.
using StreamedRun = ContentWriter (*)(const ParsedArguments&, const Context&, Diagnostics&);

struct Command {
    std::string_view Name; // empty for the month print, which takes no command word
    std::span<const OptionSpec> Options;
    CommandRun Run;       // null where Streamed is set
    const char* Synopsis; // its words after the program's name, to be translated
    StreamedRun Streamed = nullptr;
};

std::span<const Command> Commands();
// The command named by word; nullptr for none.
const Command* FindCommand(std::string_view word);

// The options that every command takes: -o FILE and -h/--help.
inline constexpr OptionSpec kOutputOption{"--output", "-o", true};
inline constexpr OptionSpec kHelpOption{"--help", "-h", false};
// --version, of the program rather than a command: only without a command word.
inline constexpr OptionSpec kVersionOption{"--version", "", false};
// -H: the present day (or minute) for tests and scripts.
inline constexpr OptionSpec kTodayOption{"", "-H", true};

// The present minute: -H where given, else the context's.
DateSerial PresentMoment(const ParsedArguments& arguments, const Context& context);

// The same month and day `years` on (29 February: the 28th where that year has none).
DateSerial SameDayYearsOn(DateSerial d, int years);

// The commands (each in a file of its own).
std::string RunMonth(const ParsedArguments& arguments, const Context& context, Diagnostics&);
std::string RunDay(const ParsedArguments& arguments, const Context& context, Diagnostics&);
std::string RunLunar(const ParsedArguments& arguments, const Context& context, Diagnostics&);
std::string RunBar(const ParsedArguments& arguments, const Context& context, Diagnostics&);
std::string RunEvents(const ParsedArguments& arguments, const Context& context, Diagnostics&);
ContentWriter RunExport(const ParsedArguments& arguments, const Context& context, Diagnostics&);
std::string RunImport(const ParsedArguments& arguments, const Context& context, Diagnostics&);

// The usage text (--help) and the version line (--version), in the user's language.
std::string UsageText();
std::string VersionText();

} // namespace lunisol::cli
