#include "component/look/CellLook.h"

#include "TestSupport.h"

#include <optional>

namespace lunisol {
namespace {

using test::At;
using Fill = CellLook::Fill;

struct Case {
    const char* what;
    const char* cellText;
    int day; // 0: the header or an empty cell
    bool selected;
    int year, month;
    DateSerial today;
    CellLook expected;
};

TEST(LookOfCell, TextsAndColoursOfEveryKindOfCell) {
    const DateSerial someDay = At(2024, 5, 15);
    const Case cases[] = {
        {"first lunar day: month name after two blanks", "5", 5, false, 2021, 11, someDay,
         {"5   十月", clFuchsia, Fill::Transparent, 0}},
        {"first lunar day wins over the term on it", "7", 7, false, 2021, 9, someDay,
         {"7   八月", clFuchsia, Fill::Transparent, 0}},
        {"festival mark, lunar day in the prepared colour", "30", 30, false, 2020, 4, someDay,
         {"`30 初八", std::nullopt, Fill::Transparent, 0}},
        {"one digit with a mark gets no blanks", "6", 6, false, 2021, 10, someDay,
         {"`6 九月", clFuchsia, Fill::Transparent, 0}},
        {"term day in blue", "6", 6, false, 2020, 1, someDay,
         {"6   小寒", clBlue, Fill::Transparent, 0}},
        {"first day of a leap month", "22", 22, false, 2023, 3, someDay,
         {"22 闰二", clFuchsia, Fill::Transparent, 0}},
        {"Saturday on a first lunar day", "23", 23, false, 2020, 5, someDay,
         {"23 闰四", clGreen, Fill::Solid, kSaturdayFill}},
        {"Sunday", "12", 12, false, 2020, 1, someDay,
         {"12 十八", clRed, Fill::Solid, kSundayFill}},
        {"selected Sunday: no weekend colours", "12", 12, true, 2020, 1, someDay,
         {"12 十八", std::nullopt, Fill::Prepared, 0}},
        {"today on a Sunday wins", "12", 12, false, 2020, 1, At(2020, 1, 12),
         {"12 十八", clRed, Fill::Solid, kTodayFill}},
        {"today selected", "12", 12, true, 2020, 1, At(2020, 1, 12),
         {"12 十八", clRed, Fill::Solid, kTodayFill}},
        {"before the lunar tables: bare number", "5", 5, false, 1900, 5, At(1900, 5, 5),
         {"5", std::nullopt, Fill::Transparent, 0}},
        {"after the lunar tables: bare number", "2", 2, false, 2101, 1, someDay,
         {"2", std::nullopt, Fill::Transparent, 0}},
        {"header", "Sun", 0, false, 2024, 5, someDay, {"Sun", std::nullopt, Fill::Transparent, 0}},
        {"empty cell", "", 0, false, 2024, 5, someDay, {"", std::nullopt, Fill::Transparent, 0}},
    };
    for (const Case& c : cases) {
        const CellLook look = LookOfCell(c.cellText, c.day, c.selected, c.year, c.month, c.today);
        EXPECT_EQ(look.Text, c.expected.Text) << c.what;
        EXPECT_EQ(look.TextColor, c.expected.TextColor) << c.what;
        EXPECT_EQ(look.Background, c.expected.Background) << c.what;
        if (c.expected.Background == Fill::Solid) {
            EXPECT_EQ(look.FillColor, c.expected.FillColor) << c.what;
        }
    }
}

} // namespace
} // namespace lunisol
