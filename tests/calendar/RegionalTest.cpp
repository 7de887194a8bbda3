#include "calendar/Regional.h"

#include <gtest/gtest.h>

namespace lunisol {
namespace {

TEST(WithoutTimeZone, DropsTheZoneAndWhatOnlySurroundsIt) {
    EXPECT_EQ(WithoutTimeZone("h:mm:ss AP t"), "h:mm:ss AP");
    EXPECT_EQ(WithoutTimeZone("HH:mm:ss t"), "HH:mm:ss");
    EXPECT_EQ(WithoutTimeZone("t HH:mm"), "HH:mm");
    EXPECT_EQ(WithoutTimeZone("HH 'at' mm"), "HH 'at' mm");
    EXPECT_EQ(WithoutTimeZone("H:mm:ss"), "H:mm:ss");
}

TEST(FormatDateTime, RendersQtPatterns) {
    const RegionalSettings r;
    const CivilDate date{2024, 3, 9}; // a Saturday
    const TimeOfDay time{7, 5, 3, 40};
    const std::pair<const char*, const char*> cases[] = {
        {"yyyy/M/d", "2024/3/9"},
        {"dd.MM.yy", "09.03.24"},
        {"ddd d MMM yyyy", "Sat 9 Mar 2024"},
        {"dddd, MMMM d", "Saturday, March 9"},
        {"HH:mm:ss.zzz", "07:05:03.040"},
        {"H:m:s.z", "7:5:3.04"},
        {"hh:mm ap", "07:05 am"},
        {"'Day' d 'o''clock' ''", "Day 9 o'clock '"},
        {"yyyy年M月d日", "2024年3月9日"},
    };
    for (const auto& [pattern, text] : cases)
        EXPECT_EQ(FormatDateTime(pattern, date, time, r), text) << pattern;
    EXPECT_EQ(FormatDateTime("h AP", date, TimeOfDay{0, 0, 0, 0}, r), "12 AM");
    EXPECT_EQ(FormatDateTime("h AP", date, TimeOfDay{12, 0, 0, 0}, r), "12 PM");
}

TEST(FormatDateTime, NamesOfAnImpossibleDateAreLeftOut) {
    const RegionalSettings r;
    EXPECT_EQ(FormatDateTime("ddd MMM d", CivilDate{}, TimeOfDay{}, r), "  0");
    EXPECT_EQ(FormatDateTime("'unterminated", CivilDate{}, TimeOfDay{}, r), "unterminated");
}

} // namespace
} // namespace lunisol
