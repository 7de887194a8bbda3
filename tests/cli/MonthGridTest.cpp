#include "cli/MonthGrid.h"

#include "cli/TextWidth.h"
#include "TestSupport.h"

#include <sstream>

namespace lunisol::cli {
namespace {

using test::At;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// February 2024: 春节 on the 10th (正月), 立春 on the 4th and 雨水 on the 19th, the days off
// 10-17 and the make-up working days 4 and 18.
TEST(MonthGrid, AMonthAsCalPrintsItWithItsLunarDays) {
    GridOptions options;
    EXPECT_EQ(MonthText(2024, 2, options), "            2024年2月\n"
                                           "日   一   二   三   四   五   六\n"
                                           "                     1    2    3\n"
                                           "                    廿二 廿三 廿四\n"
                                           " 4班  5    6    7    8    9   10休\n"
                                           "立春 廿六 廿七 廿八 廿九 三十 正月\n"
                                           "11休 12休 13休 14休 15休 16休 17休\n"
                                           "初二 初三 初四 初五 初六 初七 初八\n"
                                           "18班 19   20   21   22   23   24\n"
                                           "初九 雨水 十一 十二 十三 十四 十五\n"
                                           "25   26   27   28   29\n"
                                           "十六 十七 十八 十九 二十\n");
    // Monday first: the 4th, a Sunday, ends the first week.
    options.FirstWeekday = 2;
    const std::vector<std::string> monday = Lines(MonthText(2024, 2, options));
    EXPECT_EQ(monday[1], "一   二   三   四   五   六   日");
    EXPECT_EQ(monday[2], "                1    2    3    4班");
    EXPECT_EQ(monday[3], "               廿二 廿三 廿四 立春");
}

TEST(MonthGrid, LeapMonthsAndDaysOutsideTheTables) {
    GridOptions options;
    // 22 March 2023 opens the leap second month: its name, two characters like the others.
    const std::vector<std::string> march = Lines(MonthText(2023, 3, options));
    EXPECT_NE(march[9].find("闰二"), std::string::npos) << march[9];
    // Before the tables a month has its numbers and blank lunar lines, still in line.
    const std::vector<std::string> old = Lines(MonthText(1900, 1, options));
    EXPECT_EQ(old[2], "      1    2    3    4    5    6"); // 1 January 1900, a Monday
    EXPECT_EQ(old[3], "");
}

TEST(MonthGrid, EveryLineOfEveryMonthLinesUp) {
    // Each cell is kDayWidth columns and the cells sit kDayWidth + 1 apart, whatever the
    // characters: every full line of a block is exactly kMonthWidth wide.
    GridOptions options;
    for (int year : {1901, 2023, 2024, 2100})
        for (int month = 1; month <= 12; ++month)
            for (const std::string& line : MonthLines(year, month, options))
                EXPECT_EQ(DisplayWidth(line), kMonthWidth) << year << "-" << month << ": " << line;
}

TEST(MonthGrid, TodayReversedOnlyWhenAsked) {
    GridOptions options;
    options.Today = At(2024, 2, 10, 15);
    EXPECT_EQ(MonthText(2024, 2, options).find('\033'), std::string::npos);
    options.Highlight = true;
    const std::vector<std::string> lines = Lines(MonthText(2024, 2, options));
    EXPECT_EQ(lines[4], " 4班  5    6    7    8    9   \033[7m10休\033[27m");
    EXPECT_EQ(lines[5], "立春 廿六 廿七 廿八 廿九 三十 \033[7m正月\033[27m");
}

TEST(MonthGrid, ThreeMonthsAndAYearSideBySide) {
    GridOptions options;
    const std::vector<std::string> three = Lines(ThreeMonthsText(2024, 1, options));
    // Titles centred in blocks of 34 columns, 3 apart.
    EXPECT_EQ(three[0], "            2023年12月" + std::string(12 + 3 + 12, ' ') + "2024年1月" +
                            std::string(13 + 3 + 12, ' ') + "2024年2月");
    // No December of year 0: a blank block keeps January in its place.
    EXPECT_TRUE(Lines(ThreeMonthsText(1, 1, options))[0].starts_with(std::string(34 + 3 + 14, ' ') +
                                                                     "1年1月 "));
    // The weeks that none of the three months reaches are left out: December 2023 needs six,
    // December 2025 to February 2026 five.
    EXPECT_EQ(three.size(), 2u + 2 * 6);
    EXPECT_EQ(Lines(ThreeMonthsText(2026, 1, options)).size(), 2u + 2 * 5);
    const std::vector<std::string> year = Lines(YearText(2024, options));
    EXPECT_EQ(year[0], std::string(51, ' ') + "2024年");
    EXPECT_EQ(year[2], std::string(15, ' ') + "1月" + std::string(16 + 3 + 15, ' ') + "2月" +
                           std::string(16 + 3 + 15, ' ') + "3月");
    // Four rows of three months: a blank line and 14 lines each, under the title.
    EXPECT_EQ(year.size(), 1u + 4 * 15);
}

} // namespace
} // namespace lunisol::cli
