#include "cli/TextWidth.h"

#include <gtest/gtest.h>

#include <clocale>

namespace lunisol::cli {
namespace {

TEST(DisplayWidth, ChineseTakesTwoColumnsInAnyLocale) {
    const std::pair<std::string, int> cases[] = {
        {"", 0},
        {"12", 2},
        {"初一", 4},
        {"闰二", 4},
        {"10休", 4},
        {"立春", 4},
        {"2024年2月", 9},
        {"（北京）", 8},
        {"e\xCC\x81", 1}, // e and a combining acute accent: one column
        {"\xFF"
         "a",
         2},             // a stray byte shows as one column
        {"\xE5\x88", 2}, // a character cut off: one column per byte
    };
    // The user's locale plays no part, not even a locale without UTF-8.
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    for (const char* locale : {"C", "C.UTF-8"}) {
        std::setlocale(LC_CTYPE, locale);
        for (const auto& [text, width] : cases)
            EXPECT_EQ(DisplayWidth(text), width) << text << " under " << locale;
    }
    std::setlocale(LC_CTYPE, saved.c_str());
}

TEST(Padded, ByColumnsNotBytes) {
    EXPECT_EQ(Padded("初一", 6, Align::Left), "初一  ");
    EXPECT_EQ(Padded("初一", 6, Align::Right), "  初一");
    EXPECT_EQ(Padded("2月", 8, Align::Centre), "  2月   ");
    EXPECT_EQ(Padded("立春分", 4, Align::Left), "立春分"); // never cut
}

} // namespace
} // namespace lunisol::cli
