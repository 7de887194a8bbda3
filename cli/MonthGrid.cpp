#include "cli/MonthGrid.h"

#include "calendar/DateServices.h"
#include "calendar/Holidays.h"
#include "calendar/MonthPage.h"
#include "cli/TextWidth.h"
#include "component/look/CellLook.h"
#include "texts/CellSpeech.h"

#include <algorithm>

namespace lunisol::cli {

namespace {

constexpr int kWeeks = MonthPage::kWeeks;
constexpr std::string_view kReverse = "\033[7m";
constexpr std::string_view kReverseOff = "\033[27m";

// "日" of "星期日": the weekday's one-character name.
std::string_view ShortWeekday(int weekday) {
    const std::string_view spoken = kSpokenWeekdays[static_cast<size_t>(weekday - 1)];
    return spoken.substr(spoken.size() - 3);
}

std::string Marked(std::string cell, bool highlight) {
    return highlight ? std::string(kReverse) + cell + std::string(kReverseOff) : cell;
}

// Lines joined by line breaks, the blanks at their ends dropped as cal drops them.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (std::string line : lines) {
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    return text;
}

// Without the lines of weeks that no month reaches.
void DropBlankWeeks(std::vector<std::string>& lines) {
    while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos)
        lines.pop_back();
}

// Blocks of lines side by side with a gap between them.
std::vector<std::string> SideBySide(const std::vector<std::vector<std::string>>& blocks) {
    std::vector<std::string> lines;
    for (size_t row = 0; row < blocks.front().size(); ++row) {
        std::string line;
        for (size_t b = 0; b < blocks.size(); ++b)
            line += (b == 0 ? "" : std::string(kMonthGap, ' ')) + blocks[b][row];
        lines.push_back(std::move(line));
    }
    return lines;
}

struct YearMonth {
    int Year;
    int Month;
};
YearMonth Shifted(int year, int month, int by) {
    const int index = year * 12 + (month - 1) + by;
    return {index / 12, index % 12 + 1};
}

} // namespace

std::vector<std::string> MonthLines(int year, int month, const GridOptions& options,
                                    bool withYear) {
    std::vector<std::string> lines;
    // Counted from 0 = Sunday on the page.
    const std::optional<MonthPage> page = MonthPage::Of(year, month, options.FirstWeekday - 1);
    if (!page)
        return lines;
    const std::string title =
        (withYear ? IntegerText(year) + "年" : std::string()) + IntegerText(month) + "月";
    lines.push_back(Padded(title, kMonthWidth, Align::Centre));

    std::string heads;
    for (int i = 0; i < MonthPage::kColumns; ++i) {
        const int weekday = page->WeekdayOf(i) + 1;
        heads += (i == 0 ? "" : " ") + Padded(ShortWeekday(weekday), kDayWidth, Align::Left);
    }
    lines.push_back(heads);

    for (int week = 0; week < kWeeks; ++week) {
        std::string numbers;
        std::string lunar;
        for (int i = 0; i < MonthPage::kColumns; ++i) {
            const int day = page->DayAt(i, week);
            const std::string gap = i == 0 ? "" : " ";
            if (day == 0) {
                numbers += gap + std::string(kDayWidth, ' ');
                lunar += gap + std::string(kDayWidth, ' ');
                continue;
            }
            const DateSerial d = page->DateAt(i, week).Start();
            const std::string number = Padded(IntegerText(day), 2, Align::Right);
            std::string_view mark;
            if (const auto holiday = HolidayOf(d))
                mark = holiday->Kind == HolidayKind::Off ? kDayOffMark : kWorkDayMark;
            const bool today = options.Highlight && d == DayStartOf(options.Today);
            numbers +=
                gap + Marked(Padded(number + std::string(mark), kDayWidth, Align::Left), today);
            lunar += gap + Marked(Padded(LunarCellOf(d).Text, kDayWidth, Align::Left), today);
        }
        lines.push_back(std::move(numbers));
        lines.push_back(std::move(lunar));
    }
    return lines;
}

std::string MonthText(int year, int month, const GridOptions& options) {
    std::vector<std::string> lines = MonthLines(year, month, options);
    DropBlankWeeks(lines);
    return Joined(lines);
}

std::string ThreeMonthsText(int year, int month, const GridOptions& options) {
    std::vector<std::vector<std::string>> blocks;
    for (int by = -1; by <= 1; ++by) {
        const YearMonth m = Shifted(year, month, by);
        std::vector<std::string> block = MonthLines(m.Year, m.Month, options);
        // Before 1 January 1 and after December 9999 a blank block keeps the others in place.
        if (block.empty())
            block.assign(2 + 2 * kWeeks, std::string(kMonthWidth, ' '));
        blocks.push_back(std::move(block));
    }
    std::vector<std::string> lines = SideBySide(blocks);
    DropBlankWeeks(lines);
    return Joined(lines);
}

std::string YearText(int year, const GridOptions& options) {
    constexpr int across = 3;
    const int width = across * kMonthWidth + (across - 1) * kMonthGap;
    std::vector<std::string> lines{Padded(IntegerText(year) + "年", width, Align::Centre)};
    for (int row = 0; row < 12 / across; ++row) {
        lines.emplace_back();
        std::vector<std::vector<std::string>> blocks;
        for (int i = 0; i < across; ++i)
            blocks.push_back(MonthLines(year, row * across + i + 1, options, false));
        const std::vector<std::string> joined = SideBySide(blocks);
        lines.insert(lines.end(), joined.begin(), joined.end());
    }
    return Joined(lines);
}

} // namespace lunisol::cli
