#include "component/look/CellLook.h"

#include "calendar/DateCn.h"
#include "calendar/Holidays.h"
#include "component/look/Contrast.h"
#include "TestSupport.h"

#include <algorithm>
#include <optional>

namespace lunisol {
namespace {

using test::At;
using Fill = CellLook::Fill;

// The default light palette and the dark one that the window is checked in.
const CellPalette kLight{};
const CellPalette kDark{RgbColor(42, 42, 42), RgbColor(255, 255, 255), RgbColor(42, 130, 218),
                        RgbColor(0, 0, 0)};

struct Case {
    const char* what;
    const char* cellText;
    int day; // 0: the header or an empty cell
    bool selected;
    int year, month;
    DateSerial today;
    const char* text;
    std::optional<TColor> hue; // the day's own colour; empty: the palette's text colour
    Fill fill;
    TColor fillColor; // for a solid fill in the light palette
};

TEST(LookOfCell, TextsFillsAndTheirHues) {
    const DateSerial someDay = At(2024, 5, 15);
    const Case cases[] = {
        {"first lunar day: month name after two blanks", "5", 5, false, 2021, 11, someDay,
         "5   十月", clFuchsia, Fill::Transparent, 0},
        {"first lunar day wins over the term on it", "7", 7, false, 2021, 9, someDay, "7   八月",
         clFuchsia, Fill::Transparent, 0},
        {"festival mark, lunar day in the text colour", "30", 30, false, 2020, 4, someDay,
         "`30 初八", std::nullopt, Fill::Transparent, 0},
        {"one digit with a mark gets no blanks; a weekday off in the Sunday look", "6", 6, false,
         2021, 10, someDay, "`6 九月", clRed, Fill::Solid, kSundayFill},
        {"term day in blue", "6", 6, false, 2020, 1, someDay, "6   小寒", clBlue, Fill::Transparent,
         0},
        {"first day of a leap month", "22", 22, false, 2023, 3, someDay, "22 闰二", clFuchsia,
         Fill::Transparent, 0},
        {"Saturday on a first lunar day", "23", 23, false, 2020, 5, someDay, "23 闰四", clGreen,
         Fill::Solid, kSaturdayFill},
        {"Sunday", "12", 12, false, 2020, 1, someDay, "12 十八", clRed, Fill::Solid, kSundayFill},
        {"selected Sunday: the highlight, no weekend colours", "12", 12, true, 2020, 1, someDay,
         "12 十八", RgbColor(255, 255, 255), Fill::Solid, 0},
        {"selected first lunar day: the highlighted text's colour", "10", 10, true, 2024, 3,
         someDay, "10 二月", RgbColor(255, 255, 255), Fill::Solid, 0},
        {"today on a Sunday wins", "12", 12, false, 2020, 1, At(2020, 1, 12), "12 十八", clRed,
         Fill::Solid, kTodayFill},
        {"today selected", "12", 12, true, 2020, 1, At(2020, 1, 12), "12 十八", clRed, Fill::Solid,
         kTodayFill},
        {"before the lunar tables: bare number", "5", 5, false, 1900, 5, At(1900, 5, 5), "5",
         std::nullopt, Fill::Transparent, 0},
        {"after the lunar tables: bare number", "2", 2, false, 2101, 1, someDay, "2", std::nullopt,
         Fill::Transparent, 0},
        {"the last day of the tables", "31", 31, false, 2100, 12, someDay, "`31 蜡月", clFuchsia,
         Fill::Transparent, 0},
        {"header", "Sun", 0, false, 2024, 5, someDay, "Sun", std::nullopt, Fill::Transparent, 0},
        {"empty cell", "", 0, false, 2024, 5, someDay, "", std::nullopt, Fill::Transparent, 0},
    };
    for (const Case& c : cases) {
        const CellLook look = LookOfCell(c.cellText, c.day, c.selected, c.year, c.month, c.today);
        EXPECT_EQ(look.Text, c.text) << c.what;
        EXPECT_EQ(look.Background, c.fill) << c.what;
        if (c.fill == Fill::Solid && c.fillColor != 0) {
            EXPECT_EQ(look.FillColor, c.fillColor) << c.what;
        }
        const TColor background = BackgroundOf(look, kLight);
        // The day's colour, or the shade of it that reads on the background.
        EXPECT_EQ(look.TextColor,
                  Readable(c.hue.value_or(kLight.Text), background, kCellInkContrast))
            << c.what;
        EXPECT_GE(ContrastRatio(look.TextColor, background), kReadableContrast) << c.what;
    }
}

TEST(LookOfCell, ColoursThatFallShortTakeADarkerShadeOfTheirHue) {
    // Fuchsia on white reads at 3.1:1, red on the Sunday fill at 3.6:1, red on today's at 3.9:1.
    const CellLook first = LookOfCell("9", 9, false, 2024, 4, At(2024, 5, 15)); // 三月初一
    EXPECT_LT(ContrastRatio(clFuchsia, kLight.Base), kReadableContrast);
    EXPECT_EQ(GreenOf(first.TextColor), 0);
    EXPECT_EQ(RedOf(first.TextColor), BlueOf(first.TextColor));
    EXPECT_LT(RedOf(first.TextColor), 255);
    // The selected cell's highlight darkens until white reads on it (3.7:1 before).
    const CellLook selected = LookOfCell("10", 10, true, 2024, 3, At(2024, 5, 15));
    EXPECT_LT(ContrastRatio(kLight.HighlightedText, kLight.Highlight), kReadableContrast);
    EXPECT_EQ(selected.TextColor, kLight.HighlightedText);
    EXPECT_GE(ContrastRatio(selected.TextColor, selected.FillColor), kReadableContrast);
    EXPECT_LT(RelativeLuminance(selected.FillColor), RelativeLuminance(kLight.Highlight));
}

TEST(LookOfCell, HolidayMarksInTheirCorner) {
    const DateSerial someDay = At(2024, 5, 15);
    // 10 February 2024 (Saturday, 春节) is a day off, Sunday 4 February a working day, an
    // ordinary Saturday carries nothing.
    EXPECT_EQ(LookOfCell("10", 10, false, 2024, 2, someDay).Mark, kDayOffMark);
    EXPECT_EQ(LookOfCell("4", 4, false, 2024, 2, someDay).Mark, kWorkDayMark);
    EXPECT_EQ(LookOfCell("2", 2, false, 2024, 3, someDay).Mark, "");
    EXPECT_EQ(LookOfCell("2", 2, false, 2006, 12, someDay).Mark, "");
    // The mark does not change the day's text.
    EXPECT_EQ(LookOfCell("4", 4, false, 2024, 2, someDay).Text, "4   立春");
}

// Every day of the lunar tables in both palettes: a day off on a weekday looks like a Sunday,
// a make-up working day on a weekend like a working day, every other day by its weekday; today
// and the selected day keep their own looks over all of these, and the mark stays.
TEST(LookOfCell, DaysOffAndWorkingDaysLookAsTheyAreWorked) {
    const DateSerial farAway = At(1850, 1, 1);
    int offWeekdays = 0, workedWeekends = 0;
    for (int p = 0; p < 2; ++p) {
        const CellPalette& palette = p == 0 ? kLight : kDark;
        const bool dark = p == 1;
        const TColor sundayFill = dark ? Mix(palette.Base, clRed, 0.22) : kSundayFill;
        const TColor saturdayFill =
            dark ? Mix(palette.Base, RgbColor(0, 255, 0), 0.22) : kSaturdayFill;
        const TColor todayFill = dark ? Mix(palette.Base, RgbColor(255, 255, 0), 0.22) : kTodayFill;
        // The colours a working day's text takes: the palette's, or a first lunar day's or a
        // term day's in their readable shades.
        const TColor working[] = {Readable(palette.Text, palette.Base, kCellInkContrast),
                                  Readable(clFuchsia, palette.Base, kCellInkContrast),
                                  Readable(clBlue, palette.Base, kCellInkContrast)};
        for (DateSerial d = At(kFirstLunarTableYear, 1, 1); d <= At(kLastLunarTableYear, 12, 31);
             ++d) {
            const CivilDate date = SplitDate(d);
            const std::string text = std::to_string(date.Day);
            const auto holiday = HolidayOf(d);
            const int weekday = WeekdayOf(d);
            const bool weekend = weekday == 1 || weekday == 7;
            const bool off = holiday && holiday->Kind == HolidayKind::Off;
            const bool worked = holiday && holiday->Kind == HolidayKind::Work;
            const CellLook look =
                LookOfCell(text, date.Day, false, date.Year, date.Month, farAway, palette);
            const auto where = [&] {
                return std::to_string(date.Year) + "-" + std::to_string(date.Month) + "-" + text +
                       (dark ? " dark" : " light");
            };
            if ((weekday == 1 && !worked) || (off && !weekend)) {
                offWeekdays += off && !weekend;
                ASSERT_EQ(look.Background, Fill::Solid) << where();
                ASSERT_EQ(look.FillColor, sundayFill) << where();
                ASSERT_EQ(look.TextColor, Readable(clRed, sundayFill, kCellInkContrast)) << where();
            } else if (weekday == 7 && !worked) {
                ASSERT_EQ(look.Background, Fill::Solid) << where();
                ASSERT_EQ(look.FillColor, saturdayFill) << where();
                ASSERT_EQ(look.TextColor, Readable(clGreen, saturdayFill, kCellInkContrast))
                    << where();
            } else {
                workedWeekends += worked && weekend;
                ASSERT_EQ(look.Background, Fill::Transparent) << where();
                ASSERT_NE(std::find(std::begin(working), std::end(working), look.TextColor),
                          std::end(working))
                    << where();
            }
            ASSERT_EQ(look.Mark, off ? kDayOffMark : worked ? kWorkDayMark : "") << where();
            if (!holiday)
                continue;
            // Today's look and the selected day's win, and keep the mark.
            const CellLook today =
                LookOfCell(text, date.Day, false, date.Year, date.Month, d, palette);
            ASSERT_EQ(today.FillColor, todayFill) << where();
            ASSERT_EQ(today.TextColor, Readable(clRed, todayFill, kCellInkContrast)) << where();
            ASSERT_EQ(today.Mark, look.Mark) << where();
            const CellLook selected =
                LookOfCell(text, date.Day, true, date.Year, date.Month, farAway, palette);
            ASSERT_EQ(selected.FillColor,
                      Readable(palette.Highlight, palette.HighlightedText, kCellInkContrast))
                << where();
            ASSERT_EQ(selected.TextColor, palette.HighlightedText) << where();
            ASSERT_EQ(selected.MarkColor, palette.HighlightedText) << where();
            ASSERT_EQ(selected.Mark, look.Mark) << where();
        }
    }
    // The built-in notices hold both kinds of days, in both palettes.
    EXPECT_GT(offWeekdays, 2 * 100);
    EXPECT_GT(workedWeekends, 2 * 50);
}

// Every cell of whole months, in every state, in both palettes: each text and each mark reads
// on what is behind it.
TEST(LookOfCell, EveryTextReadsOnItsBackgroundInBothPalettes) {
    double lowest[2] = {21, 21};
    for (int p = 0; p < 2; ++p) {
        const CellPalette& palette = p == 0 ? kLight : kDark;
        for (const auto& [year, month] : {std::pair{2024, 2},
                                          {2024, 3},
                                          {2025, 10},
                                          {2023, 3},
                                          {2020, 5},
                                          {2021, 9},
                                          {2026, 1},
                                          {2100, 12}}) {
            const int days = GregorianMonthLengths[LeapYearTest(year)][month - 1];
            for (int day = 1; day <= days; ++day)
                for (const bool selected : {false, true})
                    for (const DateSerial today : {At(year, month, day), At(1999, 1, 1)}) {
                        const CellLook look = LookOfCell(std::to_string(day), day, selected, year,
                                                         month, today, palette);
                        const TColor background = BackgroundOf(look, palette);
                        const double text = ContrastRatio(look.TextColor, background);
                        EXPECT_GE(text, kReadableContrast) << year << "-" << month << "-" << day;
                        lowest[p] = std::min(lowest[p], text);
                        if (!look.Mark.empty()) {
                            const double mark = ContrastRatio(look.MarkColor, background);
                            EXPECT_GE(mark, kReadableContrast)
                                << year << "-" << month << "-" << day;
                            lowest[p] = std::min(lowest[p], mark);
                        }
                    }
        }
    }
    RecordProperty("lowest_light", std::to_string(lowest[0]));
    RecordProperty("lowest_dark", std::to_string(lowest[1]));
    std::printf("lowest contrast in the grid: light %.2f, dark %.2f\n", lowest[0], lowest[1]);
}

} // namespace
} // namespace lunisol
