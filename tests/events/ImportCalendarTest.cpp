#include "events/ImportCalendar.h"

#include "EventsTestSupport.h"
#include "ChineseMessages.h"
#include "Inputs.h"
#include "events/EventFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

namespace lunisol::events {
namespace {

namespace fs = std::filesystem;

using lunisol::test::Input;
using test::Content;

std::string Calendar(const std::string& body) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Birthdays//"
           "EN\r\nMETHOD:PUBLISH\r\n" +
           body + "END:VCALENDAR\r\n";
}

std::string Vevent(const std::string& lines) {
    return "BEGIN:VEVENT\r\nDTSTAMP:20240101T000000Z\r\n" + lines + "END:VEVENT\r\n";
}

// Birthdays exported from another calendar: a yearly one with a property of that client's
// own, a one-off without UID, a timed meeting in a zone of the file (beside a zone no event
// uses) with one occurrence moved (its override), an event without a start, an override whose
// event is not in the file.
constexpr const char* kExport = "export-of-another-calendar.ics";

class ImportCalendarTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& content) const {
        return root_.Write(name, content);
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        if (fs::exists(folder_))
            for (const auto& entry : fs::directory_iterator(folder_))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    const test::TempFolder root_{"lunisol-import"};
    const std::string folder_ = (root_ / "events").string();
    const test::InShanghai zone_; // a timed event shows on the local date of its start
};

TEST_F(ImportCalendarTest, EachEventItsOwnFileOnceAndAsItWas) {
    const std::string path = Write("export.ics", Input(kExport));
    const ImportResult first = ImportCalendarFile(folder_, path);
    ASSERT_FALSE(first.Error);
    EXPECT_EQ(first.Imported, 3);
    EXPECT_EQ(first.Skipped, 0);
    ASSERT_EQ(first.Refused.size(), 2u);
    EXPECT_EQ(first.Refused[0].Text, "no DTSTART: “没有日期”");
    EXPECT_EQ(first.Refused[1].Text, "an override (RECURRENCE-ID) without its event: “孤单的改动”");
    EXPECT_EQ(ImportSummary(first), "Events imported: 3.\n\nNot imported (2):\n"
                                    "no DTSTART: “没有日期”\n"
                                    "an override (RECURRENCE-ID) without its event: “孤单的改动”");

    // Named by the UID; the one without got one made from its content, and its file is named by it.
    const FolderContent read = ReadEventFolder(folder_);
    EXPECT_TRUE(read.Problems.empty());
    ASSERT_EQ(read.Events.size(), 3u);
    std::map<std::string, const EventRecord*> byTitle;
    for (const EventRecord& e : read.Events)
        byTitle[e.Model.Title] = &e;
    ASSERT_EQ(byTitle.size(), 3u);
    const EventRecord& dad = *byTitle["爸爸生日"];
    EXPECT_EQ(dad.Path, folder_ + "/dad@example.ics");
    EXPECT_EQ(dad.Model.Repetition, Repeat::YearlyGregorian);
    EXPECT_EQ(dad.NextOccurrence(*CalendarDay::OfDate(2027, 1, 1)),
              *CalendarDay::OfDate(2027, 3, 8));
    const EventRecord& moved = *byTitle["搬家"];
    EXPECT_EQ(moved.Path, folder_ + "/" + FileNameForUid(moved.Uid));
    EXPECT_TRUE(moved.Uid.ends_with("@lunisol-import"));
    EXPECT_EQ(moved.Start, *CalendarDay::OfDate(2025, 5, 1));
    const EventRecord& meet = *byTitle["例会"];
    EXPECT_EQ(meet.Path, folder_ + "/meet@example.ics");
    EXPECT_TRUE(meet.Timed);
    EXPECT_EQ(meet.Start, *CalendarDay::OfDate(2025, 1, 10));

    // The other client's properties as they were, no METHOD, the zone it uses and not the other.
    const std::string dadText = Content(fs::path(folder_) / "dad@example.ics");
    EXPECT_NE(dadText.find("X-OTHER-COLOR:red\\, bold\r\n"), std::string::npos) << dadText;
    EXPECT_NE(dadText.find("PRODID:-//Other//Birthdays//EN"), std::string::npos);
    EXPECT_EQ(dadText.find("METHOD"), std::string::npos);
    EXPECT_EQ(dadText.find("VTIMEZONE"), std::string::npos);
    const std::string meetText = Content(fs::path(folder_) / "meet@example.ics");
    EXPECT_NE(meetText.find("TZID:Asia/Shanghai"), std::string::npos) << meetText;
    EXPECT_EQ(meetText.find("Europe/Unused"), std::string::npos);
    EXPECT_NE(meetText.find("RECURRENCE-ID"), std::string::npos); // the override stays with it

    // Importing the same file again adds nothing and replaces nothing.
    const std::string before = dadText;
    const ImportResult again = ImportCalendarFile(folder_, path);
    EXPECT_EQ(again.Imported, 0); // the one without UID too: its UID comes from its content
    EXPECT_EQ(again.Skipped, 3);
    EXPECT_EQ(Files().size(), 3u);
    EXPECT_EQ(Content(fs::path(folder_) / "dad@example.ics"), before);
    EXPECT_EQ(ImportSummary(again).substr(0, ImportSummary(again).find('\n')),
              "Events imported: 0; already there, skipped: 3.");
}

// The lines of a file with their folds undone.
std::vector<std::string> Unfolded(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == ' ' && !lines.empty())
            lines.back() += line.substr(1);
        else
            lines.push_back(line);
    }
    return lines;
}

// Apple's lunar rules (RSCALE=CHINESE), which Radicale and Xandikos refuse, are stored in the
// form Lunisol's own files have: no RRULE, an RDATE for every later date up to the rule's end,
// the rule as Apple wrote it in X-LUNISOL-RRULE; the same days, Apple's properties kept.
TEST_F(ImportCalendarTest, AppleLunarRulesStoredAsDatesEveryServerTakes) {
    const fs::path apple = fs::path(LUNISOL_TEST_EVENT_FILES) / "clients" / "apple";
    const struct {
        const char* file;
        std::size_t rdates; // to the rule's end, or to 2100
    } cases[] = {{"lunar-birthday.ics", 74},
                 {"lunar-count.ics", 4},
                 {"lunar-monthly-until.ics", 23},
                 {"lunar-every-other-year.ics", 37}};
    for (const auto& c : cases) {
        const std::string original = Content(apple / c.file);
        const EventFileContent asApple = ParseEventFile(original);
        ASSERT_EQ(asApple.Events.size(), 1u) << c.file;
        const EventRecord& before = asApple.Events.front();
        std::string rule;
        for (const std::string& line : Unfolded(original))
            if (line.starts_with("RRULE:"))
                rule = line.substr(6);

        const ImportResult result = ImportCalendarFile(folder_, (apple / c.file).string());
        ASSERT_EQ(result.Imported, 1) << c.file << ImportSummary(result);
        const std::string stored = Content(result.Written.front());
        std::size_t rdates = 0;
        bool ownRule = false;
        for (const std::string& line : Unfolded(stored)) {
            EXPECT_FALSE(line.starts_with("RRULE")) << c.file << ": " << line;
            rdates += line.starts_with("RDATE;VALUE=DATE:");
            // As a TEXT value, with its ';' escaped.
            std::string value = line;
            for (std::size_t at; (at = value.find("\\;")) != std::string::npos;)
                value.erase(at, 1);
            ownRule = ownRule || value == "X-LUNISOL-RRULE:" + rule;
        }
        EXPECT_EQ(rdates, c.rdates) << c.file;
        EXPECT_TRUE(ownRule) << c.file << "\n" << stored;
        for (const char* kept :
             {"X-APPLE-TRAVEL-ADVISORY-BEHAVIOR:AUTOMATIC", "X-APPLE-DEFAULT-ALARM:TRUE",
              "PRODID:-//Apple Inc.//macOS 15.2//EN", "TRIGGER:-PT15H"})
            EXPECT_NE(stored.find(kept), std::string::npos) << c.file << ": " << kept;

        const EventFileContent read = ParseEventFile(stored);
        ASSERT_EQ(read.Events.size(), 1u) << c.file;
        const EventRecord& after = read.Events.front();
        EXPECT_EQ(
            after.Occurrences(*CalendarDay::OfDate(1901, 1, 1), *CalendarDay::OfDate(2100, 12, 31)),
            before.Occurrences(*CalendarDay::OfDate(1901, 1, 1),
                               *CalendarDay::OfDate(2100, 12, 31)))
            << c.file;
        EXPECT_FALSE(after.DatesDifferFromRule) << c.file;
        EXPECT_EQ(after.Uid, before.Uid);
        EXPECT_EQ(after.Model.Remind, before.Model.Remind);
        // Written once: importing again leaves it as it is.
        EXPECT_EQ(ImportCalendarFile(folder_, (apple / c.file).string()).Skipped, 1);
        EXPECT_EQ(Content(result.Written.front()), stored);
    }
    // The birthday the editor can hold stays editable; the rules with an end or an interval
    // are read-only and say why.
    for (const EventRecord& e : ReadEventFolder(folder_).Events) {
        EXPECT_EQ(e.ReadOnly, e.Model.Title != "奶奶生日（农历八月初四）") << e.Model.Title;
        if (e.ReadOnly) {
            EXPECT_NE(e.ReadOnlyWhy.Text.find("editor cannot represent"), std::string::npos)
                << e.ReadOnlyWhy.Text;
        }
    }
}

// What is refused whole says why, and leaves the folder as it was.
TEST_F(ImportCalendarTest, BadFilesRefusedWhole) {
    const struct {
        const char* name;
        std::string content;
        std::string why;
    } cases[] = {
        {"not iCalendar", "hello, world\n", "not an iCalendar file"},
        {"not UTF-8",
         Calendar(Vevent("UID:x\r\nDTSTART;VALUE=DATE:20250101\r\nSUMMARY:\xff\xfe\r\n")),
         "not UTF-8 text"},
        {"no event", Calendar(""), "no event in the file"},
        {"too large",
         Calendar(Vevent("UID:big\r\nDTSTART;VALUE=DATE:20250101\r\nDESCRIPTION:" +
                         std::string(kMaxImportBytes, 'x') + "\r\n")),
         "larger than 16 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportResult result = ImportCalendarFile(folder_, Write("bad.ics", c.content));
        ASSERT_TRUE(result.Error);
        EXPECT_EQ(result.Error->Text, c.why);
        EXPECT_EQ(result.Imported, 0);
        EXPECT_EQ(ImportSummary(result), "Nothing imported: " + c.why + ".");
        EXPECT_TRUE(Files().empty());
    }
    const ImportResult missing = ImportCalendarFile(folder_, (root_ / "none.ics").string());
    ASSERT_TRUE(missing.Error);
    EXPECT_EQ(missing.Error->Text, "no such file");
}

// Under a Chinese locale the reasons and the summary are Chinese, the title after the reason;
// what programs read stays English.
TEST_F(ImportCalendarTest, ReasonsInChineseUnderAChineseLocale) {
    const lunisol::test::ChineseMessages chinese;
    const ImportResult first = ImportCalendarFile(folder_, Write("export.ics", Input(kExport)));
    ASSERT_EQ(first.Refused.size(), 2u);
    EXPECT_EQ(ImportSummary(first), "导入了 3 个提醒。\n\n未导入 2 个：\n没有开始日期：“没有日期”\n"
                                    "只是对某一次的修改，文件里没有原事件：“孤单的改动”");
    EXPECT_EQ(first.Refused[0].English, "no DTSTART: “没有日期”");
    const ImportResult bad = ImportCalendarFile(folder_, Write("bad.ics", "hello, world\n"));
    EXPECT_EQ(ImportSummary(bad), "没有导入：不是 iCalendar 文件。");
}

// An event already in the folder (under any file name) is not added twice; nothing there is
// replaced, not even a file that happens to have the name the UID gives.
TEST_F(ImportCalendarTest, KnownUidsSkippedAndNoFileReplaced) {
    fs::create_directories(folder_);
    const std::string own = Calendar(Vevent("UID:dad@example\r\nDTSTART;VALUE=DATE:19600308\r\n"
                                            "RRULE:FREQ=YEARLY\r\nSUMMARY:爸爸生日（我的）\r\n"));
    test::WriteFile(fs::path(folder_) / "0a1b2c.ics", own);
    const std::string squatter = "not an event at all";
    test::WriteFile(fs::path(folder_) / "meet@example.ics", squatter);
    const ImportResult result = ImportCalendar(folder_, Input(kExport));
    EXPECT_EQ(result.Imported, 2);
    EXPECT_EQ(result.Skipped, 1);
    EXPECT_EQ(Content(fs::path(folder_) / "0a1b2c.ics"), own);
    EXPECT_EQ(Content(fs::path(folder_) / "meet@example.ics"), squatter);
    const FolderContent read = ReadEventFolder(folder_);
    int meetings = 0;
    for (const EventRecord& e : read.Events)
        meetings += e.Uid == "meet@example";
    EXPECT_EQ(meetings, 1); // in a file of another name
}

TEST_F(ImportCalendarTest, UnreadableLinesAndDuplicatesWithinTheFile) {
    // 一 twice under one UID, a date that is none, a line that is none.
    const ImportFile file = ReadImportFile(Input("repeated-uid-and-unreadable-lines.ics"), {});
    ASSERT_FALSE(file.Error);
    ASSERT_EQ(file.Events.size(), 1u);
    EXPECT_EQ(file.Events[0].Uid, "a");
    EXPECT_EQ(file.Skipped, 1);
    ASSERT_EQ(file.Refused.size(), 2u);
    EXPECT_EQ(file.Refused[0].English, "no readable DTSTART: “坏日期”");
    EXPECT_EQ(file.Refused[1].English, "lines libical could not read: “坏行”");
}

} // namespace
} // namespace lunisol::events
