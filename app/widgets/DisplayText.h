#pragma once

#include <QString>

#include <string>
#include <string_view>

// A composed text (UTF-8) as Qt holds it.
inline QString Text(const std::string& s) { return QString::fromStdString(s); }

// Composed texts keep their CR LF and CR CR LF breaks; Qt shows a lone CR as a blank, so
// what is shown gets one LF for each of those breaks.
inline QString DisplayForm(std::string_view text) {
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    shown.replace(QLatin1String("\r\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}
