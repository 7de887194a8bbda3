#include "texts/DayBanner.h"

#include "texts/PanelTexts.h"
#include "calendar/Holidays.h"
#include "TestSupport.h"

#include <optional>
#include <string>

namespace lunisol {
namespace {

CalendarDay Day(int y, int m, int d) { return *CalendarDay::OfDate(y, m, d); }

// Puts the built-in holidays back after each test.
class DayBanner : public ::testing::Test {
protected:
    void TearDown() override { InstallHolidaySet(HolidaySet()); }
};

TEST_F(DayBanner, CountsFromTheDayToTheNextDayOffAndEvent) {
    const struct {
        CalendarDay day;
        std::optional<ComingEvent> event;
        const char* line;
    } cases[] = {
        {Day(2024, 9, 19), ComingEvent{"妈妈生日", Day(2024, 9, 22)},
         " 距国庆节还有 12 天 · 妈妈生日还有 3 天"},
        {Day(2024, 9, 19), std::nullopt, " 距国庆节还有 12 天"},
        // The data's days off begin before the festival (春节 from 除夕) and name it their way.
        {Day(2025, 1, 20), std::nullopt, " 距春节还有 8 天"},
        {Day(2024, 4, 20), std::nullopt, " 距劳动节还有 11 天"},
        {Day(2024, 3, 6), std::nullopt, " 距清明节还有 29 天"},
        // Outside the data's years, the festivals that are days off.
        {Day(2000, 9, 19), std::nullopt, " 距国庆节还有 12 天"},
        {Day(2090, 3, 6), std::nullopt, " 距国际劳动节还有 56 天"},
        // Counted from the day itself: the event on it, or one past it left out.
        {Day(2024, 9, 19), ComingEvent{"妈妈生日", Day(2024, 9, 19)},
         " 距国庆节还有 12 天 · 妈妈生日就在这天"},
        {Day(2024, 9, 19), ComingEvent{"妈妈生日", Day(2024, 9, 18)}, " 距国庆节还有 12 天"},
        {Day(2024, 9, 19), ComingEvent{"妈妈生日", Day(2025, 9, 20)}, " 距国庆节还有 12 天"},
        {Day(2024, 9, 19), ComingEvent{"妈妈生日", Day(2025, 9, 19)},
         " 距国庆节还有 12 天 · 妈妈生日还有 365 天"},
        // Long titles end in «…»; another client's title may have more lines.
        {Day(2024, 9, 19), ComingEvent{"外婆九十岁大寿家宴在老家", Day(2024, 9, 20)},
         " 距国庆节还有 12 天 · 外婆九十岁大寿家…还有 1 天"},
        {Day(2024, 9, 19), ComingEvent{"Team\r\nmeeting", Day(2024, 9, 20)},
         " 距国庆节还有 12 天 · Team还有 1 天"},
        // Nothing ahead within a year: the line of use; the event alone where only it is.
        {Day(9999, 12, 31), std::nullopt, kDefaultBanner.c_str()},
        {Day(9999, 12, 31), ComingEvent{"妈妈生日", Day(9999, 12, 31)}, " 妈妈生日就在这天"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lunisol::DayBanner(c.day, c.event), c.line) << c.day.Number();
}

TEST_F(DayBanner, HolidaysOfAFileWithLongNames) {
    HolidaySet set;
    std::vector<HolidayRow> rows(1);
    rows[0].Day = Day(2024, 9, 25).Number();
    rows[0].Off = true;
    rows[0].Name = "全市运动会暨文化艺术节开幕日";
    set.Add(rows);
    InstallHolidaySet(std::move(set));
    EXPECT_EQ(lunisol::DayBanner(Day(2024, 9, 19), std::nullopt), " 距全市运动会暨文化…还有 6 天");
}

} // namespace
} // namespace lunisol
