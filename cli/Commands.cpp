#include "cli/Commands.h"

#include "calendar/Translate.h"
#include "cli/TextWidth.h"

#include <algorithm>
#include <array>

namespace lunisol::cli {

namespace {

constexpr std::array kMonthOptions{
    kOutputOption,
    kHelpOption,
    kVersionOption,
    kTodayOption,
    OptionSpec{"", "-3", false},
    OptionSpec{"", "-y", false},
    OptionSpec{"", "-M", false},
    OptionSpec{"", "-S", false},
};
constexpr std::array kDayOptions{kOutputOption, kHelpOption, kTodayOption,
                                 OptionSpec{"--json", "", false}};
constexpr std::array kLunarOptions{kOutputOption, kHelpOption, OptionSpec{"--leap", "", false}};
constexpr std::array kBarOptions{kOutputOption, kHelpOption, kTodayOption,
                                 OptionSpec{"--format", "", true},
                                 OptionSpec{"--plain", "", false}};

constexpr std::array kEventsOptions{kOutputOption,
                                    kHelpOption,
                                    kTodayOption,
                                    OptionSpec{"--from", "", true},
                                    OptionSpec{"--to", "", true},
                                    OptionSpec{"--dir", "", true},
                                    OptionSpec{"--json", "", false}};

constexpr std::array kExportOptions{
    kOutputOption,
    kHelpOption,
    kTodayOption,
    OptionSpec{"--from", "", true},
    OptionSpec{"--to", "", true},
    OptionSpec{"--dir", "", true},
    OptionSpec{"--events", "", false},
    OptionSpec{"--terms", "", false},
    OptionSpec{"--festivals", "", false},
    OptionSpec{"--holidays", "", false},
};

constexpr std::array kImportOptions{kOutputOption, kHelpOption, OptionSpec{"--dir", "", true}};

constexpr std::array kCommands{
    Command{"", kMonthOptions, RunMonth, TrLater("[-3 | -y] [-M | -S] [-H DATE] [[MONTH] YEAR]")},
    Command{"day", kDayOptions, RunDay, TrLater("day [--json] [-H DATE[THH:MM]] [DATE[THH:MM]]")},
    Command{"lunar", kLunarOptions, RunLunar, TrLater("lunar YEAR MONTH DAY [--leap]")},
    Command{"bar", kBarOptions, RunBar, TrLater("bar [--format TEXT] [--plain] [-H DATE[THH:MM]]")},
    Command{"events", kEventsOptions, RunEvents,
            TrLater("events [--from DATE] [--to DATE] [--dir DIR] [--json] [-H DATE]")},
    Command{"export", kExportOptions, nullptr,
            TrLater("export [--from DATE] [--to DATE] [--dir DIR] [--events] [--terms] "
                    "[--festivals]\n"
                    "                          [--holidays] [-H DATE] [-o FILE]"),
            RunExport},
    Command{"import", kImportOptions, RunImport, TrLater("import FILE [--dir DIR]")},
};

} // namespace

std::span<const Command> Commands() { return kCommands; }

const Command* FindCommand(std::string_view word) {
    const auto it = std::find_if(kCommands.begin(), kCommands.end(),
                                 [word](const Command& c) { return c.Name == word; });
    return it == kCommands.end() ? nullptr : &*it;
}

DateSerial PresentMoment(const ParsedArguments& arguments, const Context& context) {
    if (const auto today = arguments.Value("-H"))
        return ParseMinute(*today, "-H");
    return context.Now;
}

std::string UsageText() {
    // The later lines stand under the first synopsis, as wide as the word before it.
    const std::string usage = Tr("usage:");
    const std::string indent(DisplayWidth(usage), ' ');
    std::string text;
    for (const Command& c : kCommands)
        text += (text.empty() ? usage : indent) + " lunisol-cal " + Tr(c.Synopsis) + "\n";
    text += indent + " lunisol-cal --version\n";
    return text +
           Tr("Every command also takes -o FILE and -h. DATE is YYYY-MM-DD. "
              "See lunisol-cal(1).") +
           "\n";
}

std::string VersionText() { return "lunisol-cal " LUNISOL_VERSION "\n"; }

} // namespace lunisol::cli
