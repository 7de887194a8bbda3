/*
 * Checks the holiday wording a date gets: a hint line, a short caption, and how both join what the
 * festivals have already put there. Tables of dates run through text functions that read one
 * installed holiday set. A test may install a set of its own, and the fixture then restores the
 * default one. Festival texts have to be added before holiday texts, because the holiday step
 * builds on the caption it finds.
 */
#include "app/texts/HolidayTexts.h"

#include "app/texts/PanelTexts.h"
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
    // The data ends with 2027, so 2027-12-31 gives nothing while 2028-01-01 gives the notice that
    // it stops, without a caption. 1e300 is no calendar date and gets neither text.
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
        // Days that no notice names, before, in and after the years of the data.
        {At(2024, 3, 9), "", ""},
        {At(2006, 12, 29), "", ""},
        {At(1901, 1, 1), "", ""},
        {At(2027, 12, 31), "", ""},
        {At(2028, 1, 1), "[假日] 节假日数据至 2027 年", ""},
        {At(2100, 10, 1), "[假日] 节假日数据至 2027 年", ""},
        {At(9999, 12, 31), "[假日] 节假日数据至 2027 年", ""},
        {1e300, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HolidayHintLine(c.d), c.hint) << c.d;
        EXPECT_EQ(HolidayCaption(c.d), c.caption) << c.d;
    }
}

TEST_F(HolidayTexts, FollowTheInstalledSet) {
    HolidaySet set;
    std::vector<HolidayRow> rows(1);
    rows[0] = {static_cast<int32_t>(At(2028, 1, 1)), true, "元旦", 2, ""};
    set.Add(rows);
    InstallHolidaySet(std::move(set));
    // One row in 2028 moves the end of the data, so 2 January 2028 becomes a plain unnamed day and
    // the notice starts with 2029.
    EXPECT_EQ(LastHolidayDataYear(), 2028);
    EXPECT_EQ(HolidayHintLine(At(2028, 1, 1)), "[假日] 元旦 放假");
    EXPECT_EQ(HolidayHintLine(At(2028, 1, 2)), "");
    EXPECT_EQ(HolidayHintLine(At(2029, 1, 1)), "[假日] 节假日数据至 2028 年");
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
        {At(2030, 3, 9), "h" + br + "[假日] 节假日数据至 2027 年", kDefaultBanner},
    };
    for (const auto& c : cases) {
        std::string hint = "h";
        std::string caption;
        AddFestivals(c.d, hint, caption);
        // The banner must stay as it is, because AddHoliday replaces it but appends to any other
        // caption.
        if (caption != kDefaultBanner)
            caption = "F"; // whatever the festivals are, the holiday's words follow them
        hint = "h";
        AddHoliday(c.d, hint, caption);
        EXPECT_EQ(hint, c.hint) << c.d;
        EXPECT_EQ(caption, c.caption) << c.d;
    }
}

} // namespace
} // namespace lunisol
