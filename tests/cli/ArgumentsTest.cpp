#include "cli/Arguments.h"

#include "TestSupport.h"

#include <array>

namespace lunisol::cli {
namespace {

using test::At;

constexpr std::array kOptions{OptionSpec{"--output", "-o", true}, OptionSpec{"--json", "", false},
                              OptionSpec{"--from", "", true}, OptionSpec{"--to", "", true},
                              OptionSpec{"", "-3", false}};

ParsedArguments Parse(std::vector<std::string> words) { return ParseArguments(words, kOptions); }

template <typename F>
std::string UsageMessage(F&& f) {
    try {
        f();
    } catch (const UsageError& e) {
        return e.what();
    }
    return "(no usage error)";
}

TEST(ParseArguments, OptionsAndWordsInAnyOrder) {
    const ParsedArguments a =
        Parse({"2024", "-o", "out.txt", "--json", "--from=2024-01-01", "-3", "--", "--to"});
    EXPECT_EQ(a.Positionals, (std::vector<std::string>{"2024", "--to"}));
    EXPECT_EQ(a.Value("--output"), "out.txt");
    EXPECT_EQ(a.Value("--from"), "2024-01-01");
    EXPECT_TRUE(a.Has("--json") && a.Has("-3"));
    EXPECT_FALSE(a.Has("--to"));
    EXPECT_EQ(Parse({"-"}).Positionals, std::vector<std::string>{"-"});
}

TEST(ParseArguments, RefusesWhatNoCommandTakes) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--jsn"}, "unknown option '--jsn'"},
        {{"-y"}, "unknown option '-y'"},
        {{"-5"}, "unknown option '-5'"},
        {{"-o"}, "option '-o' needs a value"},
        {{"--json", "--json"}, "option '--json' is given twice"},
        {{"-o", "a", "--output=b"}, "option '--output' is given twice"},
        {{"--json=yes"}, "option '--json' takes no value"},
    };
    for (const auto& [words, message] : cases)
        EXPECT_EQ(UsageMessage([&] { Parse(words); }), message);
}

TEST(ParseDate, OnlyRealDaysWrittenYYYYMMDD) {
    EXPECT_EQ(ParseDate("2024-02-29", "the day"), At(2024, 2, 29));
    EXPECT_EQ(ParseDate("0001-01-01", "the day"), At(1, 1, 1));
    EXPECT_EQ(ParseMinute("2024-02-04T16:27", "-H"), At(2024, 2, 4, 16, 27));
    EXPECT_EQ(ParseMinute("2024-02-04", "-H"), At(2024, 2, 4));
    const std::pair<std::string, std::string> bad[] = {
        {"2023-02-29", "the day '2023-02-29' names no day of the calendar"},
        {"0000-01-01", "the day '0000-01-01' names no day of the calendar"},
        {"2024-2-4", "the day '2024-2-4' is not a date written YYYY-MM-DD"},
        {"2024/02/04", "the day '2024/02/04' is not a date written YYYY-MM-DD"},
        {"2024-02-0x", "the day '2024-02-0x' is not a date written YYYY-MM-DD"},
        {"+024-02-04", "the day '+024-02-04' is not a date written YYYY-MM-DD"},
        {"", "the day '' is not a date written YYYY-MM-DD"},
        {"2024-02-04T24:00",
         "the day '2024-02-04T24:00' is not a minute written YYYY-MM-DDTHH:MM (00:00 to 23:59)"},
        {"2024-02-04T9:30",
         "the day '2024-02-04T9:30' is not a minute written YYYY-MM-DDTHH:MM (00:00 to 23:59)"},
    };
    for (const auto& [text, message] : bad)
        EXPECT_EQ(UsageMessage([&] { ParseMinute(text, "the day"); }), message);
}

TEST(ParseNumber, WholeNumbersInRange) {
    EXPECT_EQ(ParseNumber("12", 1, 12, "the month"), 12);
    for (const char* text : {"13", "0", "-1", "1x", "", " 1", "99999999999"})
        EXPECT_EQ(UsageMessage([&] { ParseNumber(text, 1, 12, "the month"); }),
                  "the month '" + std::string(text) + "' is not a number from 1 to 12");
}

TEST(ParseRange, InclusiveAndInOrder) {
    const DateRange defaults{*CalendarDay::OfDate(2026, 12, 16),
                             *CalendarDay::OfDate(2027, 12, 16)};
    EXPECT_EQ(ParseRange(Parse({}), defaults), defaults);
    EXPECT_EQ(ParseRange(Parse({"--to", "2027-01-01"}), defaults),
              (DateRange{*CalendarDay::OfDate(2026, 12, 16), *CalendarDay::OfDate(2027, 1, 1)}));
    // One day: from and to the same.
    EXPECT_EQ(ParseRange(Parse({"--from", "2025-03-01", "--to", "2025-03-01"}), defaults),
              (DateRange{*CalendarDay::OfDate(2025, 3, 1), *CalendarDay::OfDate(2025, 3, 1)}));
    EXPECT_EQ(UsageMessage([&] {
                  ParseRange(Parse({"--from", "2028-01-01"}), defaults);
              }),
              "--from 2028-01-01 is after --to 2027-12-16");
    EXPECT_EQ(UsageMessage([&] {
                  ParseRange(Parse({"--to", "2025-02-30"}), defaults);
              }),
              "--to '2025-02-30' names no day of the calendar");
}

TEST(DateText, FourDigitYears) {
    EXPECT_EQ(DateText(At(987, 6, 5)), "0987-06-05");
    EXPECT_EQ(MinuteText(At(2024, 2, 4, 23, 5)), "2024-02-04T23:05");
}

} // namespace
} // namespace lunisol::cli
