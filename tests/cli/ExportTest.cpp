#include "cli/Program.h"

#include "TempFolder.h"
#include "TestSupport.h"
#include "events/EventFile.h"
#include "events/Inputs.h"

#include <filesystem>

namespace lunisol::cli {
namespace {

using test::At;

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// A lunar birthday with a reminder, and a file of another client with a note, two reminders
// (one relative to the start, one at a fixed moment) and a property of its own.
class Export : public ::testing::Test {
protected:
    void SetUp() override {
        events::Event mother;
        mother.Title = "妈妈生日";
        mother.Date = {true, 1960, 8, 15, false};
        mother.Repetition = events::Repeat::YearlyLunar;
        mother.Remind = {true, 1, 9 * 60};
        Temp.Write("mother.ics", events::NewEventFileText(mother, "mother", 0));
        Temp.Write("other.ics", test::Input("anniversary-with-note-and-alarms.ics"));
    }

    RunResult Cal(std::vector<std::string> words) const {
        Context context;
        context.Now = At(2024, 6, 1, 9, 0);
        context.EventFolder = Folder.string();
        return RunProgram(words, context);
    }

    const test::TempFolder Temp{"lunisol-cal-export"};
    const std::filesystem::path Folder = Temp.Path();
};

TEST_F(Export, EveryOccurrenceItsOwnAllDayEvent) {
    const RunResult r = Cal({"export", "--from", "2024-01-01", "--to", "2025-12-31"});
    ASSERT_EQ(r.Status, 0) << r.Error;
    const std::string& ics = r.Out;
    EXPECT_TRUE(ics.starts_with("BEGIN:VCALENDAR\r\n")) << ics.substr(0, 200);
    EXPECT_EQ(Count(ics, "BEGIN:VEVENT"), 4u);
    for (const char* part :
         {"UID:mother-20240917\r\n", "UID:mother-20251006\r\n", "UID:other-20240501\r\n",
          "UID:other-20250501\r\n", "DTSTART;VALUE=DATE:20240917\r\n",
          "DTEND;VALUE=DATE:20240918\r\n", "DESCRIPTION:农历三月廿三\\n\\nTen years\r\n"})
        EXPECT_EQ(Count(ics, part), 1u) << part;
    // The reminders relative to the start, on every occurrence; the one at a fixed moment
    // belongs to one day and is left out.
    EXPECT_EQ(Count(ics, "SUMMARY:妈妈生日\r\nDESCRIPTION:农历八月十五\r\n"), 2u);
    EXPECT_EQ(Count(ics, "BEGIN:VALARM"), 4u);
    EXPECT_EQ(Count(ics, "TRIGGER:-PT8H"), 2u);
    EXPECT_EQ(Count(ics, "TRIGGER:-PT15H"), 2u); // a day before at 09:00
    EXPECT_EQ(Count(ics, "20240430T090000Z"), 0u);
    // No rules, no date lists, nothing of ours: each day stands alone.
    for (const char* part : {"RRULE", "RDATE", "X-LUNISOL", "X-OTHER", "TRANSP"})
        EXPECT_EQ(Count(ics, part), 0u) << part;
}

TEST_F(Export, TermsFestivalsAndHolidaysOnRequest) {
    const RunResult r = Cal({"export", "--terms", "--festivals", "--holidays", "--from",
                             "2024-01-01", "--to", "2024-12-31"});
    ASSERT_EQ(r.Status, 0) << r.Error;
    const std::string& ics = r.Out;
    EXPECT_EQ(Count(ics, "UID:lunisol-term-"), 24u);
    EXPECT_EQ(Count(ics, "UID:mother"), 0u); // no --events
    EXPECT_EQ(Count(ics, "TRANSP:TRANSPARENT"), Count(ics, "BEGIN:VEVENT"));
    for (const char* part :
         {"UID:lunisol-term-20240204\r\n", "SUMMARY:立春\r\n",
          "DESCRIPTION:交节: 立春 16:27 (北京时间)\r\n", "UID:lunisol-festival-20240210\r\n",
          "SUMMARY:春节 弥勒佛圣诞\r\n", "UID:lunisol-holiday-20240210\r\n"})
        EXPECT_EQ(Count(ics, part), 1u) << part;
    // 春节 2024: eight days off, two make-up working days.
    EXPECT_EQ(Count(ics, "SUMMARY:春节(休)\r\n"), 8u);
    EXPECT_EQ(Count(ics, "SUMMARY:春节(班)\r\n"), 2u);
    EXPECT_GT(Count(ics, "CATEGORIES:节气\r\n"), 0u);
    EXPECT_GT(Count(ics, "CATEGORIES:节日\r\n"), 0u);
    EXPECT_GT(Count(ics, "CATEGORIES:放假\r\n"), 0u);
    EXPECT_GT(Count(ics, "CATEGORIES:调休上班\r\n"), 0u);
    // With --events too, both.
    const std::string both =
        Cal({"export", "--events", "--terms", "--from", "2024-09-01", "--to", "2024-09-30"}).Out;
    EXPECT_EQ(Count(both, "UID:mother-20240917"), 1u);
    EXPECT_EQ(Count(both, "UID:lunisol-term-"), 2u);
}

TEST_F(Export, DefaultRangeAndFailures) {
    // 1 January of this year to 31 December ten years on.
    const std::string ics = Cal({"export"}).Out;
    EXPECT_EQ(Count(ics, "UID:mother-"), 11u);
    EXPECT_EQ(Count(ics, "UID:other-20240501"), 1u);
    EXPECT_EQ(Count(ics, "UID:other-20340501"), 1u);
    EXPECT_EQ(Count(ics, "UID:other-2035"), 0u);
    EXPECT_EQ(Cal({"export", "extra"}).Status, 1);
    EXPECT_EQ(Cal({"export", "--from", "2024-02-30"}).Status, 1);
    const RunResult missing = Cal({"export", "--dir", (Folder / "none").string()});
    EXPECT_EQ(missing.Status, 2);
    EXPECT_EQ(missing.Out, "");
}

} // namespace
} // namespace lunisol::cli
