#pragma once

#include "calendar/Translate.h"

#include <QString>

#include <initializer_list>
#include <string>
#include <string_view>

// A composed text (UTF-8) as Qt holds it.
inline QString Text(const std::string& s) { return QString::fromStdString(s); }

// A message in the user's language (the pattern from lunisol::Tr) with %1 to %9 filled in by
// the UTF-8 arguments, as Qt holds it.
inline QString Message(const char* pattern,
                       std::initializer_list<std::string_view> arguments = {}) {
    return QString::fromStdString(lunisol::Fill(pattern, arguments));
}

// Composed texts keep their CR LF and CR CR LF breaks; Qt shows a lone CR as a blank, so
// what is shown gets one LF for each of those breaks.
inline QString DisplayForm(std::string_view text) {
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    shown.replace(QLatin1String("\r\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}
