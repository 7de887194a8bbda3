#include "app/LocaleSettings.h"

#include <QLocale>

namespace {

// The first character of a pattern that is no pattern letter: the separator it uses.
std::string SeparatorOf(const QString& pattern, const std::string& fallback) {
    for (const QChar c : pattern)
        if (!c.isLetter() && c != QLatin1Char('\'') && !c.isSpace())
            return QString(c).toStdString();
    return fallback;
}

} // namespace

lunisol::RegionalSettings RegionalFromLocale(const QLocale& locale) {
    lunisol::RegionalSettings settings;
    if (locale.language() == QLocale::C)
        return settings;
    const QString date = locale.dateFormat(QLocale::ShortFormat);
    const QString time = locale.timeFormat(QLocale::LongFormat);
    settings.ShortDateFormat = date.toStdString();
    settings.LongTimeFormat = lunisol::WithoutTimeZone(time.toStdString());
    settings.DateSeparator = SeparatorOf(date, settings.DateSeparator);
    settings.TimeSeparator = SeparatorOf(time, settings.TimeSeparator);
    settings.DecimalPoint = locale.decimalPoint().toStdString();
    settings.AmText = locale.amText().toStdString();
    settings.PmText = locale.pmText().toStdString();
    for (int i = 0; i < 7; ++i) {
        const int qtDay = i == 0 ? 7 : i; // Qt counts Monday = 1 .. Sunday = 7
        settings.ShortDayNames[i] = locale.dayName(qtDay, QLocale::ShortFormat).toStdString();
        settings.LongDayNames[i] = locale.dayName(qtDay, QLocale::LongFormat).toStdString();
    }
    for (int m = 1; m <= 12; ++m) {
        settings.ShortMonthNames[m - 1] = locale.monthName(m, QLocale::ShortFormat).toStdString();
        settings.LongMonthNames[m - 1] = locale.monthName(m, QLocale::LongFormat).toStdString();
    }
    return settings;
}
