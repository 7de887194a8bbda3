/*
 * Converts two fixed Qt locales with RegionalFromLocale and compares the resulting formats,
 * separators and names with expected values.
 */
#include "app/LocaleSettings.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

TEST(RegionalFromLocale, CLocaleKeepsTheDefaults) {
    const lunisol::RegionalSettings settings = RegionalFromLocale(QLocale::c());
    // A default-constructed object supplies the expected values, so no literals here repeat the
    // defaults.
    const lunisol::RegionalSettings defaults;
    EXPECT_EQ(settings.ShortDateFormat, defaults.ShortDateFormat);
    EXPECT_EQ(settings.LongTimeFormat, defaults.LongTimeFormat);
    EXPECT_EQ(settings.ShortDayNames, defaults.ShortDayNames);
}

TEST(RegionalFromLocale, ChineseFormatsAndNames) {
    // Naming the locale keeps the machine's own settings out; the expected strings rest on Qt's
    // locale data.
    const lunisol::RegionalSettings settings = RegionalFromLocale(QLocale(QStringLiteral("zh_CN")));
    EXPECT_EQ(settings.ShortDateFormat, "yyyy/M/d");
    EXPECT_EQ(settings.LongTimeFormat, "HH:mm:ss"); // the time zone taken out
    EXPECT_EQ(settings.DateSeparator, "/");
    EXPECT_EQ(settings.TimeSeparator, ":");
    // Qt numbers weekdays from Monday as 1 to Sunday as 7, so Sunday has to move to index 0.
    EXPECT_EQ(settings.ShortDayNames[0], "周日"); // Sunday first
    EXPECT_EQ(settings.ShortDayNames[6], "周六");
    EXPECT_EQ(settings.LongMonthNames[0], "一月");
}

} // namespace
