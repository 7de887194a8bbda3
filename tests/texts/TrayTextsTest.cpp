#include "texts/TrayTexts.h"

#include "TestSupport.h"

namespace lunisol {
namespace {

using test::At;

TEST(TrayTexts, TheHintNamesTheDayInBothCalendars) {
    const struct {
        DateSerial d;
        const char* tip;
    } cases[] = {
        {At(2024, 3, 10), "Lunisol — 2024年3月10日 农历二月初一"},
        {At(2024, 3, 9, 23, 59, 59),
         "Lunisol — 2024年3月9日 农历正月廿九"},                     // the time plays no part
        {At(2023, 3, 22), "Lunisol — 2023年3月22日 农历闰二月初一"}, // a leap month
        {At(2023, 4, 19, 12), "Lunisol — 2023年4月19日 农历闰二月廿九"},
        {At(2024, 1, 11), "Lunisol — 2024年1月11日 农历蜡月初一"},
        {At(2033, 12, 22), "Lunisol — 2033年12月22日 农历闰冬月初一"},
        {At(1901, 2, 19), "Lunisol — 1901年2月19日 农历正月初一"},
        // Outside the lunar tables only the Gregorian date.
        {At(1900, 6, 1), "Lunisol — 1900年6月1日"},
        {At(2101, 3, 1), "Lunisol — 2101年3月1日"},
        {At(1, 1, 1), "Lunisol — 1年1月1日"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrayToolTip(*CalendarDay::Of(c.d)), c.tip) << c.d;
    // Outside the date range the name stands alone.
    for (const CalendarDay day : {CalendarDay{kLastDay + 1}, CalendarDay{kFirstDay - 1},
                                  CalendarDay{INT32_MAX}, CalendarDay{INT32_MIN}})
        EXPECT_EQ(TrayToolTip(day), "Lunisol") << day.Number();
}

} // namespace
} // namespace lunisol
