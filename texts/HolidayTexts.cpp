#include "texts/HolidayTexts.h"

#include "texts/PanelTexts.h"
#include "calendar/DateServices.h"
#include "calendar/Holidays.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace lunisol {

namespace {

// What stands around a whole name in the festival lists: a blank or a comma before it, a
// blank, a comma or a list's closing mark after it.
bool OpensName(char c) { return c == ' ' || c == ','; }
bool ClosesName(std::string_view rest) {
    constexpr std::array<std::string_view, 5> kAfter{" ", ",", "!", "！", "。"};
    if (rest.empty())
        return true;
    for (const std::string_view mark : kAfter)
        if (rest.starts_with(mark))
            return true;
    return false;
}

// Where `name` stands as a whole festival name in the caption, or npos.
std::size_t WholeName(std::string_view caption, std::string_view name) {
    for (std::size_t at = caption.find(name); at != std::string_view::npos;
         at = caption.find(name, at + 1))
        if ((at == 0 || OpensName(caption[at - 1])) && ClosesName(caption.substr(at + name.size())))
            return at;
    return std::string_view::npos;
}

// A festival that the holiday names ("中秋节" on a day of "国庆节、中秋节") gives its place to
// the holiday's words, so that the panel names it once; another such festival of the day goes
// with the blanks or the comma before it. False when the caption names none of them.
bool MergeHolidayWords(std::string_view holiday, const std::string& words, std::string& caption) {
    bool merged = false;
    while (!holiday.empty()) {
        const std::size_t end = std::min(holiday.find("、"), holiday.size());
        const std::string_view part = holiday.substr(0, end);
        holiday.remove_prefix(std::min(holiday.size(), end + std::string_view("、").size()));
        const std::size_t at = part.empty() ? std::string_view::npos : WholeName(caption, part);
        if (at == std::string_view::npos)
            continue;
        if (!merged) {
            caption.replace(at, part.size(), words);
            merged = true;
            continue;
        }
        std::size_t begin = at;
        while (begin > 0 && OpensName(caption[begin - 1]))
            --begin;
        caption.erase(begin, at + part.size() - begin);
    }
    return merged;
}

} // namespace

std::string HolidayHintLine(DateSerial d) {
    if (const auto mark = HolidayOf(d)) {
        const bool off = mark->Kind == HolidayKind::Off;
        return (off ? "[假日] " : "[调休] ") + std::string(mark->Name) + (off ? " 放假" : " 上班");
    }
    if (const std::string unknown = HolidaysUnknownLine(d); !unknown.empty())
        return "[假日] " + unknown + "(数据至 " + IntegerText(LastHolidayDataYear()) + " 年)";
    return {};
}

std::string HolidaysUnknownLine(DateSerial d) {
    const int32_t last = LastHolidayDataYear();
    const int32_t year = SplitDate(d).Year;
    if (last > 0 && year > last)
        return IntegerText(year) + " 年节假日安排尚未公布";
    return {};
}

std::string HolidayCaption(DateSerial d) {
    const auto mark = HolidayOf(d);
    if (!mark)
        return HolidaysUnknownLine(d);
    return std::string(mark->Name) + (mark->Kind == HolidayKind::Off ? "(休)" : "(班)");
}

void AddHoliday(DateSerial d, std::string& hint, std::string& caption) {
    if (const std::string line = HolidayHintLine(d); !line.empty())
        hint += std::string(kHintBreak) + line;
    const std::string words = HolidayCaption(d);
    if (words.empty())
        return;
    if (caption.empty() || caption == kDefaultBanner) {
        caption = words;
        return;
    }
    if (const auto mark = HolidayOf(d); mark && MergeHolidayWords(mark->Name, words, caption))
        return;
    caption += " " + words;
}

} // namespace lunisol
