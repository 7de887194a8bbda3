#include "texts/PanelTexts.h"

#include "calendar/DateServices.h"
#include "TestSupport.h"
#include "calendar/SolarTerms.h"

#include <algorithm>
#include <set>

#include <string>

namespace lunisol {
namespace {

using test::At;

// Lengths as the notes were wrapped: one unit per ASCII character, two per Chinese one.
size_t WideLength(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80)
            n += 1;
        else if ((c & 0xC0) != 0x80)
            n += 2;
    }
    return n;
}

TEST(MonthTermNotes, HeadsBreaksAndClosingSentences) {
    struct Shape {
        const char* head;
        const char* closing; // the days on which the term fell in 1951-2050
        size_t breaks;
    };
    const Shape shapes[12] = {
        {"正月立春", ". 立春是公历的2月3日、4日或\r\n5日.", 2},
        {"二月惊蛰: ", ". \r\n惊蛰是公历的3月5日或6日.", 2},
        {"三月清明: ", ". 清明是公历的4月4日或5日.", 1},
        {"四月立夏: ", ". 立夏是公历的5月5日或6日.", 1},
        {"五月芒种: ", ", 芒种是公历的6月5日或6日.", 1},
        {"六月小暑: ", ", 小暑是公历的7月\r\n6日、7日或8日.", 1},
        {"七月立秋: ", ". \r\n立秋是公历的8月7日或8日.", 1},
        {"八月白露: ", ", 白露是公历的9月7日或8日.", 1},
        {"九月寒露: ", ", 寒露是公历的10月7日、8日或9日.", 1},
        {"十月立冬: ", ", 立冬\r\n是公历的11月7日或8日.", 1},
        {"十一月大雪: ", ", 大雪是公历的12月6日、\r\n7日或8日.", 1},
        {"十二月小寒: ", ", \r\n小寒是公历的1月5日或6日.", 1},
    };
    for (size_t i = 0; i < 12; ++i) {
        const std::string_view note = MonthTermNotes[i];
        EXPECT_TRUE(note.starts_with(shapes[i].head)) << i;
        EXPECT_TRUE(note.ends_with(shapes[i].closing)) << i;
        size_t breaks = 0;
        size_t start = 0;
        for (size_t at = note.find("\r\n"); at != std::string_view::npos;
             at = note.find("\r\n", start)) {
            const size_t line = WideLength(note.substr(start, at - start));
            EXPECT_GE(line, 58u) << i;
            EXPECT_LE(line, 60u) << i;
            ++breaks;
            start = at + 2;
        }
        EXPECT_LE(WideLength(note.substr(start)), 60u) << i;
        EXPECT_EQ(breaks, shapes[i].breaks) << i;
    }
    EXPECT_EQ(TermNoteHint(-8), "[农历]" + std::string(MonthTermNotes[7]));
    EXPECT_EQ(TermNoteHint(0), "[农历]");
}

// Each note's closing names the days on which its term fell in 1951-2050, by the term table.
TEST(MonthTermNotes, CloseWithTheDaysOfTheirTerm) {
    for (int32_t month = 1; month <= 12; ++month) {
        const int32_t k = (2 * month) % 24; // the term that opens lunar month `month`
        std::set<int> days;
        int gregorianMonth = 0;
        for (int32_t year = 1951; year <= 2050; ++year) {
            const CivilDate date = SplitDate(SolarTermInstant(year, k));
            days.insert(date.Day);
            gregorianMonth = date.Month;
        }
        std::string expected = IntegerText(gregorianMonth) + "月";
        int n = 0;
        for (const int day : days) {
            if (n > 0)
                expected += n + 1 == static_cast<int>(days.size()) ? "或" : "、";
            expected += IntegerText(day) + "日";
            ++n;
        }
        std::string note(MonthTermNotes[month - 1]);
        for (size_t at; (at = note.find("\r\n")) != std::string::npos;)
            note.erase(at, 2);
        EXPECT_TRUE(note.ends_with("是公历的" + expected + ".")) << month << ": " << expected;
    }
}

TEST(PanelTexts, TermMomentsOfAMonth) {
    const struct {
        int year, month;
        const char* line;
    } cases[] = {
        {2024, 3, "北京时间 惊蛰 3月5日 10:22 · 春分 3月20日 11:06"},
        {2021, 12, "北京时间 大雪 12月7日 05:57 · 冬至 12月21日 23:59"}, // 41 s before midnight
        {2017, 12, "北京时间 大雪 12月7日 06:32 · 冬至 12月22日 00:27"},
        {2051, 3, "北京时间 惊蛰 3月5日 23:21 · 春分 3月20日 23:58(日期或差一天)"},
        {2089, 9,
         "北京时间 白露 9月7日 04:23 · 秋分 9月22日 14:06 · 八月初一 9月4日(日期或差一天)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TermMomentsLine(c.year, c.month), c.line) << c.year << "-" << c.month;
    EXPECT_EQ(TermMomentsLine(2024, 13), "");
    EXPECT_EQ(TermMomentsLine(0, 3), "");
    // Exactly the predicted days close to midnight carry the mark; every line says once
    // that its moments are Beijing time.
    int marked = 0;
    for (int year = 1901; year <= 2100; ++year)
        for (int month = 1; month <= 12; ++month) {
            const std::string line = TermMomentsLine(year, month);
            marked += line.find(kMayBeOneOff) != std::string::npos;
            ASSERT_TRUE(line.starts_with("北京时间 ")) << line;
            ASSERT_EQ(line.find("北京时间", 1), std::string::npos) << line;
        }
    EXPECT_EQ(marked, 6); // 2051 春分, 2083 立春, 2084 春分 and the three lunar months
}

TEST(PanelTexts, DateLines) {
    EXPECT_EQ(GregorianDateLine(2006, 10, 6), "公历: 2006年 10月 6日");
    const struct {
        DateSerial d;
        int y, m, day;
        const char* line;
    } cases[] = {
        {At(2006, 10, 6), 2006, 8, 15, "农历: 丙戌(狗年) 八月十五 [2006 8 15]"},
        {At(2024, 2, 4), 2023, 12, 25, "农历: 癸卯(兔年) 蜡月廿五 立春[2023 12 25]"},
        {At(2024, 1, 20), 2023, 12, 10, "农历: 癸卯(兔年) 蜡月初十 大寒[2023 12 10]"},
        {At(2023, 3, 22), 2023, -2, 1, "农历: 癸卯(兔年) 闰二初一 [2023 -2 1]"},
        {At(2101, 1, 5), 0, 0, 0, "农历: "}, // no lunar data: no label, names or numbers
        {At(1850, 1, 5), 0, 0, 0, "农历: "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LunarDateLine(c.d, c.y, c.m, c.day), c.line) << c.line;
}

TEST(PanelTexts, PillarsHourAndVoidBranches) {
    const struct {
        DateSerial d;
        int period;
        const char* line;
    } cases[] = {
        {At(2006, 10, 6), 0, "丙戌 丁酉 戊辰 壬子 (戌亥 空)"},
        {At(2024, 6, 10), 6, "甲辰 庚午 乙巳 壬午 (寅卯 空)"},
        {At(2024, 2, 4), 0, "癸卯 乙丑 戊戌 壬子 (辰巳 空)"},  // 23:00 of the 3rd: before 立春
        {At(2006, 2, 4), 11, "丙戌 庚寅 甲子 乙亥 (戌亥 空)"}, // 21:00: after 立春 (07:27)
        {At(1899, 5, 1), 0, "甲子 甲子 甲子 甲子 (戌亥 空)"},  // before the pillars: zeros
    };
    for (const auto& c : cases)
        EXPECT_EQ(PeriodGanZiLine(c.d, c.period), c.line) << c.line;
    // The composition alone, from given pillars.
    EXPECT_EQ(GanZiLine({141, 1285, 38760}, 11), "乙酉 己丑 甲子 乙亥 (戌亥 空)");
}

// On 4 February 2024 立春 comes at 16:27:07, inside 申时: the periods before it keep 癸卯 乙丑,
// those after it have 甲辰 丙寅, and 申时 itself, shown with the pillars of its start, says
// when the term comes.
TEST(PanelTexts, PillarsOfEachPeriodOfATermDay) {
    const char* lines[12] = {
        "癸卯 乙丑 戊戌 壬子 (辰巳 空)",
        "癸卯 乙丑 戊戌 癸丑 (辰巳 空)",
        "癸卯 乙丑 戊戌 甲寅 (辰巳 空)",
        "癸卯 乙丑 戊戌 乙卯 (辰巳 空)",
        "癸卯 乙丑 戊戌 丙辰 (辰巳 空)",
        "癸卯 乙丑 戊戌 丁巳 (辰巳 空)",
        "癸卯 乙丑 戊戌 戊午 (辰巳 空)",
        "癸卯 乙丑 戊戌 己未 (辰巳 空)",
        "癸卯 乙丑 戊戌 庚申 (辰巳 空) 立春 16:27 交节",
        "甲辰 丙寅 戊戌 辛酉 (辰巳 空)",
        "甲辰 丙寅 戊戌 壬戌 (辰巳 空)",
        "甲辰 丙寅 戊戌 癸亥 (辰巳 空)",
    };
    for (int period = 0; period < 12; ++period) {
        EXPECT_EQ(PeriodGanZiLine(At(2024, 2, 4), period), lines[period]) << period;
        // The time of day of the selected value plays no part.
        EXPECT_EQ(PeriodGanZiLine(At(2024, 2, 4, 23, 10), period), lines[period]) << period;
    }
    EXPECT_EQ(PeriodStart(At(2024, 2, 4, 9), 0), At(2024, 2, 3, 23));
    EXPECT_EQ(PeriodStart(At(2024, 2, 4, 9), 8), At(2024, 2, 4, 15));
    EXPECT_EQ(PeriodStart(At(2024, 2, 4), 11), At(2024, 2, 4, 21));
}

// 子时 begins at 23:00 of the day before: a term in that hour belongs to the next day's 子时,
// and so does one just after midnight. Only the opening terms change the pillars and are said.
TEST(PanelTexts, TermChangeNotes) {
    const struct {
        DateSerial d;
        int period;
        const char* note;
    } cases[] = {
        {At(1914, 2, 5), 0, "立春 23:29 交节"}, // 23:29:16 on the 4th
        {At(1914, 2, 4), 11, ""},
        {At(1914, 2, 4), 0, ""},
        {At(1910, 2, 5), 0, "立春 00:27 交节"}, // 00:27:22
        {At(1910, 2, 5), 1, ""},
        {At(1911, 5, 7), 0, "立夏 00:00 交节"}, // 00:00:16: the minute cut, not rounded
        {At(2024, 3, 5), 5, "惊蛰 10:22 交节"}, // 09:00-11:00
        {At(2024, 3, 5), 6, ""},
        {At(2024, 3, 20), 6, ""}, // 春分 at 11:06 changes no pillar
        {At(2024, 2, 4), 12, ""}, // no such period
        {At(2024, 2, 4), -1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TermChangeNote(c.d, c.period), c.note) << c.d << " " << c.period;
    // 子时 of the 5th starts before 立春 1914: the old year and month, the new day.
    EXPECT_EQ(PeriodGanZiLine(At(1914, 2, 5), 0),
              GanZiLine(PeriodPillars(At(1914, 2, 5), 0), 0) + " 立春 23:29 交节");
    PillarIndices p = PeriodPillars(At(1914, 2, 5), 0);
    EXPECT_EQ(StemBranchOf(p.Year) + StemBranchOf(p.Month), "癸丑乙丑");
    p = PeriodPillars(At(1914, 2, 5), 1);
    EXPECT_EQ(StemBranchOf(p.Year) + StemBranchOf(p.Month), "甲寅丙寅");
}

// Between 23:00 and midnight the present belongs to the next day's 子时.
TEST(PanelTexts, TheNextDaysFirstPeriod) {
    const DateSerial evening = At(2024, 12, 16, 23, 10);
    EXPECT_TRUE(ShowsNextDaysFirstPeriod(evening, At(2024, 12, 17, 23, 10), 0));
    EXPECT_TRUE(ShowsNextDaysFirstPeriod(At(2024, 12, 16, 23, 59, 59), At(2024, 12, 17), 0));
    EXPECT_TRUE(ShowsNextDaysFirstPeriod(At(2024, 12, 16, 23), At(2024, 12, 17), 0));
    EXPECT_FALSE(ShowsNextDaysFirstPeriod(evening, At(2024, 12, 17), 1)); // another period
    EXPECT_FALSE(ShowsNextDaysFirstPeriod(evening, At(2024, 12, 16), 0)); // the day itself
    EXPECT_FALSE(ShowsNextDaysFirstPeriod(evening, At(2024, 12, 18), 0));
    EXPECT_FALSE(ShowsNextDaysFirstPeriod(At(2024, 12, 16, 22, 59, 59), At(2024, 12, 17), 0));
    EXPECT_FALSE(ShowsNextDaysFirstPeriod(At(2024, 12, 17, 0, 0, 1), At(2024, 12, 17), 0));
}

TEST(PanelTexts, FestivalsInTheHintAndThePanel) {
    const struct {
        DateSerial d;
        const char* hint;
        const char* caption;
    } cases[] = {
        {At(2006, 10, 6), "H\r\r\n[公历] 老人节\r\r\n[农历] 中秋节", " 老人节  中秋节"},
        {At(2024, 6, 10), "H\r\r\n[农历] 端午节", "  端午节"},
        {At(2024, 10, 1), "H\r\r\n[公历] 国庆节", " 国庆节"},
        {At(2024, 2, 4), "H", kDefaultBanner.c_str()},
    };
    for (const auto& c : cases) {
        std::string hint = "H";
        std::string caption;
        AddFestivals(c.d, hint, caption);
        EXPECT_EQ(hint, c.hint);
        EXPECT_EQ(caption, c.caption);
    }
    // The line of a day without festivals: one blank first, then Chinese only.
    EXPECT_TRUE(kDefaultBanner.starts_with(" ") && !kDefaultBanner.starts_with("  "));
    EXPECT_TRUE(std::none_of(kDefaultBanner.begin(), kDefaultBanner.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    })) << kDefaultBanner;
}

TEST(PanelTexts, AboutTextByteForByte) {
    EXPECT_EQ(AboutText("0.1.11.10"),
              "     Lunisol\r\n           V0.1.11.10\r\r\n"
              "一本公历与农历对照的日历：显示节气、节日、假日和调休，\r\n"
              "记下农历生日和纪念日并按时提醒。\r\r\nCopyright (c) 2026 Lunisol contributors"
              "\r\r\r\nE-mail: lunisol@example.org\r\nWeb: https://example.org/lunisol");
    EXPECT_TRUE(AboutText("").starts_with("     Lunisol\r\n           V\r\r\n"));
}

TEST(PanelTexts, LunarListItems) {
    const std::vector<std::string> leap2023{"正月", "二月", "闰二", "三月", "四月", "五月", "六月",
                                            "七月", "八月", "九月", "十月", "冬月", "蜡月"};
    EXPECT_EQ(LunarMonthItems(2023), leap2023);
    EXPECT_EQ(LunarMonthItems(2022).size(), 12u);
    EXPECT_EQ(LunarMonthItems(2022)[11], "蜡月");
    EXPECT_EQ(LunarDayItems(29).back(), "廿九");
    EXPECT_EQ(LunarDayItems(30).size(), 30u);
    EXPECT_TRUE(LunarDayItems(0).empty());
    EXPECT_EQ(LunarDayItems(31).size(), 30u);

    const std::pair<const char*, int> months[] = {
        {"闰二", -2}, {"蜡月", 12}, {"正月", 1}, {"冬", 11},    {"闰", 0},
        {"腊月", 0},  {"", 0},      {"3", 0},    {"闰蜡", -12},
    };
    for (const auto& [text, month] : months)
        EXPECT_EQ(LunarMonthOfItem(text), month) << text;
}

TEST(PanelTexts, PeriodOfTheHour) {
    const int periods[24] = {0, 1, 1, 2, 2, 3, 3, 4,  4,  5,  5,  6,
                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 0};
    for (int hour = 0; hour < 24; ++hour) {
        EXPECT_EQ(PeriodOfHour(hour), periods[hour]) << hour;
        EXPECT_EQ(PeriodOpensNextDay(hour), hour == 23) << hour;
    }
}

} // namespace
} // namespace lunisol

namespace lunisol {
namespace {

TEST(PanelTexts, TermOfADayWithItsMoment) {
    const std::pair<DateSerial, const char*> cases[] = {
        {test::At(2024, 2, 4, 9), "立春 16:27"},
        {test::At(2024, 2, 5), ""},
        {test::At(2051, 3, 20), "春分 23:58(日期或差一天)"}, // 23:58:56, two minutes from the 21st
        {test::At(1850, 1, 5), ""}, // before the tables' terms: the mean ones, no minutes
    };
    for (const auto& [d, text] : cases)
        EXPECT_EQ(TermMomentText(d), text) << d;
}

} // namespace
} // namespace lunisol
