#include "cli/Program.h"

#include <gtest/gtest.h>

namespace lunisol::cli {
namespace {

RunResult Cal(std::vector<std::string> words) { return RunProgram(words, Context{}); }

TEST(LunarCommand, GregorianDateOfALunarDate) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"lunar", "2024", "1", "1"}, "2024-02-10\n"},
        {{"lunar", "2025", "6", "1", "--leap"}, "2025-07-25\n"},
        {{"lunar", "--leap", "2023", "2", "1"}, "2023-03-22\n"},
        {{"lunar", "1901", "1", "1"}, "1901-02-19\n"},
        {{"lunar", "2100", "12", "29"}, "2101-01-28\n"},
    };
    for (const auto& [words, out] : cases) {
        const RunResult r = Cal(words);
        EXPECT_EQ(r.Status, 0) << r.Error;
        EXPECT_EQ(r.Out, out) << words[1];
    }
}

TEST(LunarCommand, SaysWhyADateDoesNotExist) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"lunar", "2024", "6", "1", "--leap"}, "lunar 2024 has no leap month"},
        {{"lunar", "2025", "6", "30", "--leap"}, "2025's 闰六月 has 29 days"},
        {{"lunar", "2025", "5", "1", "--leap"}, "lunar 2025's leap month is 闰六月, not 闰五月"},
        {{"lunar", "2024", "12", "30"}, "2024's 蜡月 has 29 days"},
        {{"lunar", "1900", "1", "1"}, "the lunar year '1900' is not a number from 1901 to 2100"},
        {{"lunar", "2024", "13", "1"}, "the lunar month '13' is not a number from 1 to 12"},
        {{"lunar", "2024", "1", "31"}, "the lunar day '31' is not a number from 1 to 30"},
        {{"lunar", "2024", "1"}, "lunar takes three numbers: YEAR MONTH DAY"},
    };
    for (const auto& [words, message] : cases) {
        const RunResult r = Cal(words);
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(r.Error, "lunisol-cal: " + message + "\n");
    }
}

} // namespace
} // namespace lunisol::cli
