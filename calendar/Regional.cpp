#include "calendar/Regional.h"

#include <cstdio>
#include <utility>

namespace lunisol {

namespace {

RegionalSettings& Current() {
    static RegionalSettings settings;
    return settings;
}

std::string Digits(int value, int width) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    return buffer;
}

bool HasAmPm(std::string_view pattern) {
    bool quoted = false;
    for (char c : pattern) {
        if (c == '\'')
            quoted = !quoted;
        else if (!quoted && (c == 'a' || c == 'A'))
            return true;
    }
    return false;
}

// Weekday index 0 = Sunday of a civil date, computed without the range check of WeekdayOf.
int WeekdayIndex(CivilDate date) {
    DateSerial d = 0;
    if (!TryEncodeDatePart(date.Year, date.Month, date.Day, d))
        return -1;
    return WeekdayOf(d) - 1;
}

} // namespace

const RegionalSettings& Regional() { return Current(); }

void SetRegional(RegionalSettings settings) { Current() = std::move(settings); }

std::string WithoutTimeZone(std::string_view pattern) {
    std::string out;
    bool quoted = false;
    for (char c : pattern) {
        if (c == '\'')
            quoted = !quoted;
        if (!quoted && c == 't')
            continue;
        out += c;
    }
    const auto last = out.find_last_not_of(' ');
    out.erase(last == std::string::npos ? 0 : last + 1);
    const auto first = out.find_first_not_of(' ');
    out.erase(0, first == std::string::npos ? out.size() : first);
    return out;
}

std::string FormatDateTime(std::string_view pattern, CivilDate date, TimeOfDay time,
                           const RegionalSettings& settings) {
    std::string out;
    const bool twelveHour = HasAmPm(pattern);
    const std::size_t n = pattern.size();
    std::size_t i = 0;
    auto run = [&](char c, std::size_t most) {
        std::size_t k = 0;
        while (i + k < n && pattern[i + k] == c && k < most)
            ++k;
        return k;
    };
    while (i < n) {
        const char c = pattern[i];
        if (c == '\'') {
            if (i + 1 < n && pattern[i + 1] == '\'') { // '' is a literal apostrophe
                out += '\'';
                i += 2;
                continue;
            }
            std::size_t j = i + 1;
            while (j < n) {
                if (pattern[j] == '\'' && j + 1 < n && pattern[j + 1] == '\'') {
                    out += '\'';
                    j += 2;
                } else if (pattern[j] == '\'') {
                    break;
                } else {
                    out += pattern[j++];
                }
            }
            i = j + 1;
            continue;
        }
        std::size_t k = 1;
        switch (c) {
        case 'd': {
            k = run('d', 4);
            if (k <= 2) {
                out += Digits(date.Day, static_cast<int>(k));
            } else if (const int w = WeekdayIndex(date); w >= 0) {
                out += (k == 3 ? settings.ShortDayNames : settings.LongDayNames)[w];
            }
            break;
        }
        case 'M':
            k = run('M', 4);
            if (k <= 2)
                out += Digits(date.Month, static_cast<int>(k));
            else if (date.Month >= 1 && date.Month <= 12)
                out +=
                    (k == 3 ? settings.ShortMonthNames : settings.LongMonthNames)[date.Month - 1];
            break;
        case 'y':
            k = run('y', 4);
            if (k == 4)
                out += Digits(date.Year, 4);
            else if (k >= 2)
                out += Digits(date.Year % 100, 2), k = 2;
            else
                out += 'y';
            break;
        case 'h':
        case 'H': {
            k = run(c, 2);
            int hour = time.Hour;
            if (c == 'h' && twelveHour)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            out += Digits(hour, static_cast<int>(k));
            break;
        }
        case 'm':
            k = run('m', 2);
            out += Digits(time.Minute, static_cast<int>(k));
            break;
        case 's':
            k = run('s', 2);
            out += Digits(time.Second, static_cast<int>(k));
            break;
        case 'z':
            k = run('z', 3);
            if (k == 3) {
                out += Digits(time.Millisecond, 3);
            } else {
                k = 1; // milliseconds without trailing zeros
                std::string ms = Digits(time.Millisecond, 3);
                while (ms.size() > 1 && ms.back() == '0')
                    ms.pop_back();
                out += ms;
            }
            break;
        case 'A':
        case 'a': {
            const bool pair = i + 1 < n && (pattern[i + 1] == 'P' || pattern[i + 1] == 'p');
            k = pair ? 2 : 1;
            std::string text = time.Hour < 12 ? settings.AmText : settings.PmText;
            if (c == 'a')
                for (char& ch : text)
                    if (ch >= 'A' && ch <= 'Z')
                        ch = static_cast<char>(ch - 'A' + 'a');
            out += text;
            break;
        }
        case 't': break; // the time zone is not shown
        default: out += c; break;
        }
        i += k;
    }
    return out;
}

} // namespace lunisol
