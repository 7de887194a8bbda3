// Files as other calendars write them (clients/<client>/*.ics), and files made to cost, hang or
// mislead a reader (hostile/*.ics): each gives exactly the days of the .dates file beside it
// over ten years, on a desktop in Asia/Shanghai, read alone and as part of its folder. A line
// of a timed occurrence carries its local times, «2026-01-14 09:00-09:30»; a .dates file
// without times is compared by days.
#include "events/EventFolder.h"

#include "EventsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace lunisol::events {
namespace {

namespace fs = std::filesystem;
using test::InShanghai;

const fs::path kFiles = LUNISOL_TEST_EVENT_FILES;
const CalendarDay kFirst = *CalendarDay::OfDate(2026, 1, 1),
                  kLast = *CalendarDay::OfDate(2035, 12, 31);

using test::Content;

CalendarDay DayOfIso(const std::string& iso) {
    return *CalendarDay::OfDate(std::stoi(iso.substr(0, 4)), std::stoi(iso.substr(5, 2)),
                                std::stoi(iso.substr(8, 2)));
}

std::vector<std::string> ExpectedDays(const fs::path& ics) {
    std::ifstream in(fs::path(ics).replace_extension(".dates"));
    std::vector<std::string> days;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.front() != '#')
            days.push_back(line);
    return days;
}

bool HasTimes(const std::vector<std::string>& lines) {
    return std::any_of(lines.begin(), lines.end(),
                       [](const std::string& l) { return l.size() > 10; });
}

std::string Clock(int32_t minutes) {
    minutes %= 1440;
    return (minutes < 600 ? "0" : "") + std::to_string(minutes / 60) +
           (minutes % 60 < 10 ? ":0" : ":") + std::to_string(minutes % 60);
}

// The lines the events give in the ten years: with local times, or days alone.
std::vector<std::string> LinesOf(const std::vector<EventRecord>& events, bool withTimes) {
    std::vector<std::string> lines;
    for (const EventRecord& e : events)
        for (const DayOccurrence& o : e.Times(kFirst, kLast)) {
            std::string line = test::Iso(o.Day);
            if (withTimes && o.Time) {
                line += " " + Clock(o.Time->Start);
                if (o.Time->End >= 0 && o.Time->End != o.Time->Start)
                    line += "-" + Clock(o.Time->End);
            }
            lines.push_back(line);
        }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

std::vector<std::string> DaysOf(const std::vector<EventRecord>& events) {
    std::vector<CalendarDay> days;
    for (const EventRecord& e : events)
        for (const CalendarDay d : e.Occurrences(kFirst, kLast))
            days.push_back(d);
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return test::Isos(days);
}

std::vector<std::string> DaysOfLines(std::vector<std::string> lines) {
    for (std::string& l : lines)
        l.resize(10);
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

std::vector<fs::path> Files() {
    std::vector<fs::path> out;
    for (const char* set : {"clients", "hostile"})
        for (const auto& entry : fs::recursive_directory_iterator(kFiles / set))
            if (entry.path().extension() == ".ics")
                out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

class OtherClientsFiles : public testing::TestWithParam<fs::path> {
protected:
    InShanghai FZone;
};

TEST_P(OtherClientsFiles, GiveTheirDaysOverTenYears) {
    const fs::path& path = GetParam();
    const std::vector<std::string> expected = ExpectedDays(path);
    ASSERT_FALSE(expected.empty()) << path << " has no .dates beside it";
    const EventFileContent file = ParseEventFile(Content(path), path.string());
    ASSERT_TRUE(file.Error.empty()) << file.Error;
    EXPECT_EQ(LinesOf(file.Events, HasTimes(expected)), expected);
    const std::vector<std::string> days = DaysOfLines(expected);
    EXPECT_EQ(DaysOf(file.Events), days);
    // From any of its days (the iterator jumps close to the range asked), that day comes next.
    for (std::size_t i = 0; i < days.size(); i += 7) {
        std::optional<CalendarDay> next;
        for (const EventRecord& e : file.Events)
            if (const auto n = e.NextOccurrence(DayOfIso(days[i])); n && (!next || *n < *next))
                next = n;
        EXPECT_EQ(next ? test::Iso(*next) : "none", days[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, OtherClientsFiles, testing::ValuesIn(Files()),
                         [](const testing::TestParamInfo<fs::path>& info) {
                             std::string name = info.param.parent_path().filename().string() + "_" +
                                                info.param.stem().string();
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); },
                                 '_');
                             return name;
                         });

// Each client's folder as a whole: every file reads, and together they give what each gives.
TEST(OtherClientsFolders, ReadWholeWithEveryDay) {
    InShanghai zone;
    for (const auto& client : fs::directory_iterator(kFiles / "clients")) {
        const FolderContent content = ReadEventFolder(client.path().string());
        EXPECT_TRUE(content.Problems.empty()) << client.path();
        std::vector<std::string> expected;
        for (const auto& entry : fs::directory_iterator(client.path()))
            if (entry.path().extension() == ".ics")
                for (const std::string& d : DaysOfLines(ExpectedDays(entry.path())))
                    expected.push_back(d);
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        EXPECT_EQ(DaysOf(content.Events), expected) << client.path();
    }
}

} // namespace
} // namespace lunisol::events
