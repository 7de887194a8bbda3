#include "texts/HolidayTexts.h"

#include "texts/PanelTexts.h"
#include "calendar/Holidays.h"
#include "TestSupport.h"

#include <string>

namespace lunisol {
namespace {

using test::At;

// Puts the built-in holidays back after each test.
class HolidayTexts : public ::testing::Test {
protected:
    void TearDown() override { InstallHolidaySet(HolidaySet()); }
};

TEST_F(HolidayTexts, HintLineAndCaption) {
    const struct {
        DateSerial d;
        const char* hint;
        const char* caption;
    } cases[] = {
        {At(2024, 2, 10, 12), "[假日] 春节 放假", "春节(休)"},
        {At(2024, 2, 4), "[调休] 春节 上班", "春节(班)"},
        {At(2025, 10, 11), "[调休] 国庆节、中秋节 上班", "国庆节、中秋节(班)"},
        {At(2007, 10, 1), "[假日] 国庆节 放假", "国庆节(休)"},
        {At(2006, 12, 30), "[调休] 元旦 上班", "元旦(班)"},
        // Days that no notice names, before and in the years of the data.
        {At(2024, 3, 9), "", ""},
        {At(2006, 12, 29), "", ""},
        {At(1901, 1, 1), "", ""},
        {1e300, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HolidayHintLine(c.d), c.hint) << c.d;
        EXPECT_EQ(HolidayCaption(c.d), c.caption) << c.d;
    }
}

// Past the data, the panel says that the year's notice is not out, the hint also up to which
// year the data reaches; the last year of the data is whatever the built-in rows hold.
TEST_F(HolidayTexts, YearsPastTheData) {
    const int32_t last = LastHolidayDataYear();
    ASSERT_GE(last, 2026);
    const std::string reach = "(数据至 " + std::to_string(last) + " 年)";
    EXPECT_EQ(HolidaysUnknownLine(At(last, 12, 31)), "");
    EXPECT_EQ(HolidayHintLine(At(last, 12, 31)).find("尚未公布"), std::string::npos);
    for (const int32_t year : {last + 1, last + 2, 2100, 9999}) {
        const std::string unknown = std::to_string(year) + " 年节假日安排尚未公布";
        for (const DateSerial d : {At(year, 1, 1), At(year, 10, 1), At(year, 12, 31)}) {
            EXPECT_EQ(HolidaysUnknownLine(d), unknown) << d;
            EXPECT_EQ(HolidayCaption(d), unknown) << d;
            EXPECT_EQ(HolidayHintLine(d), "[假日] " + unknown + reach) << d;
        }
    }
    EXPECT_EQ(HolidaysUnknownLine(1e300), "");
}

TEST_F(HolidayTexts, FollowTheInstalledSet) {
    HolidaySet set;
    std::vector<HolidayRow> rows(1);
    rows[0] = {static_cast<int32_t>(At(2028, 1, 1)), true, "元旦", 2, ""};
    set.Add(rows);
    InstallHolidaySet(std::move(set));
    EXPECT_EQ(LastHolidayDataYear(), 2028);
    EXPECT_EQ(HolidayHintLine(At(2028, 1, 1)), "[假日] 元旦 放假");
    EXPECT_EQ(HolidayHintLine(At(2028, 1, 2)), "");
    EXPECT_EQ(HolidayHintLine(At(2029, 1, 1)), "[假日] 2029 年节假日安排尚未公布(数据至 2028 年)");
    EXPECT_EQ(HolidayCaption(At(2029, 1, 1)), "2029 年节假日安排尚未公布");
}

// After the festivals: the hint gains a line, the caption the holiday's words.
TEST_F(HolidayTexts, AddedAfterTheFestivals) {
    const std::string br(kHintBreak);
    const struct {
        DateSerial d;
        std::string hint;
        std::string caption;
    } cases[] = {
        {At(2024, 2, 4), "h" + br + "[调休] 春节 上班", "春节(班)"},
        {At(2024, 2, 10), "h" + br + "[假日] 春节 放假", "F 春节(休)"},
        {At(2024, 3, 9), "h", kDefaultBanner},
    };
    for (const auto& c : cases) {
        std::string hint = "h";
        std::string caption;
        AddFestivals(c.d, hint, caption);
        if (caption != kDefaultBanner)
            caption = "F"; // whatever the festivals are, the holiday's words follow them
        hint = "h";
        AddHoliday(c.d, hint, caption);
        EXPECT_EQ(hint, c.hint) << c.d;
        EXPECT_EQ(caption, c.caption) << c.d;
    }
    // A year past the data: its line in place of the banner, or after the festivals.
    const int32_t year = LastHolidayDataYear() + 1;
    const std::string unknown = std::to_string(year) + " 年节假日安排尚未公布";
    std::string hint = "h", caption;
    DateSerial plain = At(year, 3, 1) - 1; // the first day of March without a festival
    while (caption != kDefaultBanner) {
        caption.clear();
        AddFestivals(++plain, hint, caption);
    }
    AddHoliday(plain, hint, caption);
    EXPECT_EQ(caption, unknown);
    caption.clear();
    AddFestivals(At(year, 10, 1), hint, caption);
    ASSERT_EQ(caption.rfind(" 国庆节", 0), 0u);
    const std::string festivals = caption;
    AddHoliday(At(year, 10, 1), hint, caption);
    EXPECT_EQ(caption, festivals + " " + unknown);
}

// A festival that the day's holiday names is named once, with the holiday's mark, in its own
// place among the festivals; the others stay as they are.
TEST_F(HolidayTexts, AFestivalTheHolidayNamesIsNamedOnce) {
    const struct {
        DateSerial d;
        const char* caption;
    } cases[] = {
        {At(2024, 9, 17), "  中秋节(休)"},
        {At(2024, 1, 1), " 元旦(休)"},
        {At(2024, 10, 1), " 国庆节(休)"},
        {At(2024, 6, 10), "  端午节(休)"},
        {At(2024, 2, 10), "  春节(休), 弥勒佛圣诞!"},
        // A holiday of two names: the festival gives its place to both, a second one goes.
        {At(2025, 10, 6), " 老人节  国庆节、中秋节(休)"},
        {At(2023, 9, 29), "  中秋节、国庆节(休)"},
        {At(2020, 10, 1), " 国庆节、中秋节(休)"},
        // Festivals the holiday does not name, before its words as always.
        {At(2024, 2, 14), " 情人节 春节(休)"},
        {At(2024, 5, 1), " 国际劳动节 劳动节(休)"},
    };
    for (const auto& c : cases) {
        std::string hint, caption;
        AddFestivals(c.d, hint, caption);
        AddHoliday(c.d, hint, caption);
        EXPECT_EQ(caption, c.caption) << c.d;
    }
}

} // namespace
} // namespace lunisol
