#include "calendar/Translate.h"

#include <gtest/gtest.h>

namespace lunisol {
namespace {

TEST(Fill, PutsTheArgumentsWhereThePatternNamesThem) {
    const struct {
        const char* pattern;
        std::initializer_list<std::string_view> arguments;
        const char* expected;
    } cases[] = {
        {"%1 %2 is not a number", {"the month", "'13'"}, "the month '13' is not a number"},
        {"%2：%1", {"a", "b"}, "b：a"}, // a translation may turn the order round
        {"%1 and %1", {"x"}, "x and x"},
        {"%1", {"%2"}, "%2"},                         // an argument's own % stays
        {"%1!", {"ab", "ignored"}, "ab!"},            // arguments not named are left out
        {"100% of %1, %3", {"it"}, "100% of it, %3"}, // no such argument: left as written
        {"%0 %", {"x"}, "%0 %"},
        {"", {"x"}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fill(c.pattern, c.arguments), c.expected) << c.pattern;
}

// Without a catalog bound (as in these tests) or without a translation, the message itself.
TEST(Tr, WithoutATranslationTheMessageItself) {
    EXPECT_STREQ(Tr("no such message in any catalog"), "no such message in any catalog");
}

} // namespace
} // namespace lunisol
