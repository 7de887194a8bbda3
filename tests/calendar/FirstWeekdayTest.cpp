#include "calendar/FirstWeekday.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace lunisol {
namespace {

TEST(FirstWeekday, FromTheLocalesWeekNumbering) {
    const struct {
        int32_t week1stDay;
        int firstWeekday;
        int expected;
    } cases[] = {
        {19971130, 1, 1}, // C, en_US: numbering from a Sunday, Sunday first
        {19971130, 2, 2}, // de_DE, zh_CN: Monday first
        {19971130, 7, 7}, // Saturday first (ar_EG and others)
        {19971201, 1, 2}, // numbering from a Monday (some locales), day 1 a Monday
        {19971201, 7, 1}, // ... whose seventh day is a Sunday
        {19971130, 0, 1}, // no day of a week: Sunday
        {19971130, 8, 1},
        {19970230, 2, 1}, // no date: Sunday
        {0, 2, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstWeekdayFrom(c.week1stDay, c.firstWeekday), c.expected)
            << c.week1stDay << " " << c.firstWeekday;
}

TEST(FirstWeekday, OfTheCurrentLocale) {
    const std::string saved = std::setlocale(LC_TIME, nullptr);
    std::setlocale(LC_TIME, "C");
    EXPECT_EQ(LocaleFirstWeekday(), 1);
    if (std::setlocale(LC_TIME, "zh_CN.UTF-8") != nullptr) {
        EXPECT_EQ(LocaleFirstWeekday(), 2);
    }
    std::setlocale(LC_TIME, saved.c_str());
}

} // namespace
} // namespace lunisol
