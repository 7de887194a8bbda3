#pragma once

#include "calendar/CalendarDay.h"
#include "events/EventFolder.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The lines of 提醒列表…, free of Qt: every event with its next date from today, sorted by it
// (those without one last; on one day the all-day ones before the timed ones by their start),
// then a line for each file that could not be read.
namespace lunisol {

struct EventListRow {
    const events::EventRecord* Event = nullptr;   // null on a file's line
    const events::FileProblem* Problem = nullptr; // the file's problem, on its line
    std::optional<CalendarDay> Next;              // the next day on or after today
    std::optional<events::ClockTimes> Time;       // a timed event's local times on it
    std::string When;     // «2027年9月15日», «—» without a next date
    std::string Distance; // «今天», «3 天后», «已过»
    std::string Title;    // the title, «09:30–10:30 例会» for a timed one; on a file's line
                          // «无法读取文件：x.ics（why）»
    std::string
        Repeat; // «每年农历八月十五», «一次»; «（只读）» added where Lunisol cannot write it
};

std::vector<EventListRow> EventListRows(const events::FolderContent& content, CalendarDay today);

// The list's column headings, for When, Distance, Title and Repeat: «何时» since the distance
// may be «已过», «标题» as the editor calls the title.
inline constexpr std::array<std::string_view, 4> kEventListColumns{"日期", "何时", "标题", "重复"};

// The questions before 删除… deletes an event's file: the event named by its title and dates
// («删除提醒“妈妈生日”（每年农历八月十五）？»), and, where another program changed the file
// since it was read, again. The file's path only as detail, and only where another client
// named the file (Lunisol names its own by the UID, which says nothing to the user).
struct DeleteQuestion {
    std::string Question;
    std::string Detail; // «文件：/…/birthdays.ics», or empty
};
DeleteQuestion DeleteEventQuestion(const events::EventRecord& event);
DeleteQuestion DeleteChangedEventQuestion(const events::EventRecord& event);

// «上次读取 x.ics 时程序异常退出，已跳过；修好或删除后会再读»: a file the guard skips.
std::string SkippedFileText(const std::string& file);

// A problem's reason, without the file's path.
std::string ProblemReason(const events::FileProblem& problem);

} // namespace lunisol
