#include "cli/Program.h"

#include "TempFolder.h"
#include "TestSupport.h"
#include "events/EventFile.h"
#include "events/Inputs.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace lunisol::cli {
namespace {

using test::At;

// A folder as a sync leaves it: a lunar birthday Lunisol wrote, files of other clients (two
// events on one day, one of them over three days, a title with a tab and a line break; their
// files' names sort the other way from their UIDs), a file that is no event.
class EventsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        test::CopyInputs("synced-folder", Folder);
        events::Event mother;
        mother.Title = "妈妈生日";
        mother.Date = {true, 1960, 8, 15, false};
        mother.Repetition = events::Repeat::YearlyLunar;
        mother.Count = events::YearCount::Birthday;
        Temp.Write("mother.ics", events::NewEventFileText(mother, "mother@lunisol", 0));
    }

    RunResult Cal(std::vector<std::string> words, DateSerial now = At(2024, 3, 1, 9, 0)) const {
        Context context;
        context.Now = now;
        context.EventFolder = Folder.string();
        return RunProgram(words, context);
    }

    const test::TempFolder Temp{"lunisol-cal-events"};
    const std::filesystem::path Folder = Temp.Path();
    const std::string Lines = "2024-03-01\tsame-day-a\tTab here next line\n"
                              "2024-03-01\tsame-day-b\tTrip, three days\n"
                              "2024-09-17\tmother@lunisol\t妈妈生日\n";
};

TEST_F(EventsFolder, OneLinePerOccurrenceByDateThenUid) {
    const std::string skipped =
        "lunisol-cal: cannot read the file: " + (Folder / "garbage.ics").string() + " (";
    // The default range: today to a year from today (中秋 2025 is 6 October).
    RunResult r = Cal({"events"});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, Lines);
    EXPECT_TRUE(r.Error.starts_with(skipped)) << r.Error;
    EXPECT_EQ(std::count(r.Error.begin(), r.Error.end(), '\n'), 1) << r.Error;
    EXPECT_EQ(
        Cal({"events", "--dir", Folder.string(), "--from", "2024-01-01", "--to", "2024-12-31"}).Out,
        Lines);
    // A three-day event is listed on its first day only.
    EXPECT_EQ(Cal({"events", "--from", "2024-03-02", "--to", "2025-10-06"}).Out,
              "2024-09-17\tmother@lunisol\t妈妈生日\n2025-10-06\tmother@lunisol\t妈妈生日\n");
    EXPECT_EQ(Cal({"events", "--from", "2024-03-02", "--to", "2024-09-16"}).Out, "");
    // A year from the calendar's last year is its last day; from 29 February, the 28th.
    EXPECT_EQ(Cal({"events", "-H", "9999-06-01"}).Status, 0);
    EXPECT_EQ(SameDayYearsOn(At(2024, 2, 29), 1), At(2025, 2, 28));
}

TEST_F(EventsFolder, JsonHoldsTheFullFields) {
    const auto json = nlohmann::json::parse(
        Cal({"events", "--json", "--from", "2024-01-01", "--to", "2024-12-31"}).Out);
    ASSERT_EQ(json.size(), 3u);
    EXPECT_EQ(json[0]["title"], "Tab\there\nnext line"); // as the file has it
    EXPECT_EQ(json[0]["repeat"], "none");
    EXPECT_EQ(json[0]["reminder"], nullptr);
    const auto& mother = json[2];
    EXPECT_EQ(mother["date"], "2024-09-17");
    EXPECT_EQ(mother["uid"], "mother@lunisol");
    EXPECT_EQ(mother["lunar_date"], "农历八月十五");
    EXPECT_EQ(
        mother["first"],
        (nlohmann::json{
            {"calendar", "lunar"}, {"year", 1960}, {"month", 8}, {"day", 15}, {"leap", false}}));
    EXPECT_EQ(mother["repeat"], "yearly-lunar");
    EXPECT_EQ(mother["rule"], "RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=8;BYMONTHDAY=15;SKIP=BACKWARD");
    EXPECT_EQ(mother["count_years"], "birthday");
    EXPECT_EQ(mother["file"], (Folder / "mother.ics").string());
    EXPECT_EQ(Cal({"events", "--json", "--from", "2024-03-02", "--to", "2024-03-03"}).Out, "[]\n");
}

TEST_F(EventsFolder, DayAndBarShowTheDaysEvents) {
    RunResult r = Cal({"day", "2024-09-17"});
    EXPECT_EQ(r.Status, 0);
    EXPECT_TRUE(r.Out.ends_with("\n[提醒] 妈妈 64 岁生日\n")) << r.Out;
    const auto json = nlohmann::json::parse(Cal({"day", "--json", "2024-03-01"}).Out);
    ASSERT_EQ(json["events"].size(), 2u);
    EXPECT_EQ(json["events"][0]["uid"], "same-day-a");
    EXPECT_EQ(json["lines"].back(), "[提醒] Trip, three days");
    EXPECT_EQ(nlohmann::json::parse(Cal({"day", "--json", "2024-03-02"}).Out)["events"],
              nlohmann::json::array());
    const auto bar = nlohmann::json::parse(Cal({"bar", "-H", "2024-09-17T08:00"}).Out);
    EXPECT_EQ(bar["class"], (nlohmann::json{"festival", "holiday", "event"}));
    EXPECT_NE(bar["tooltip"].get<std::string>().find("[提醒] 妈妈 64 岁生日"), std::string::npos);
}

// Timed events of other clients (floating times, the desktop's own clock): a day's all-day
// events first, then the timed ones by their start, each with its local times. The day holds
// one of each: an all-day event whose UID sorts last, a start alone, a start and an end, a
// duration that runs into the next day.
TEST_F(EventsFolder, TimedEventsShowTheirLocalTimes) {
    test::CopyInputs("timed-events", Folder);
    const std::vector<std::string> range{"events", "--from", "2024-03-05", "--to", "2024-03-05"};
    EXPECT_EQ(Cal(range).Out, "2024-03-05\tzz-holiday\t休假\n"
                              "2024-03-05\tcall\t08:00 电话\n"
                              "2024-03-05\tmeeting\t09:30–10:30 例会\n"
                              "2024-03-05\tlate\t23:30–00:30 夜班\n");
    std::vector<std::string> words = range;
    words.push_back("--json");
    const auto json = nlohmann::json::parse(Cal(words).Out);
    ASSERT_EQ(json.size(), 4u);
    EXPECT_EQ(json[0]["start"], nullptr);
    EXPECT_EQ(json[0]["end"], nullptr);
    EXPECT_EQ(json[1]["start"], "2024-03-05T08:00");
    EXPECT_EQ(json[1]["end"], nullptr);
    EXPECT_EQ(json[2]["title"], "例会");
    EXPECT_EQ(json[2]["start"], "2024-03-05T09:30");
    EXPECT_EQ(json[2]["end"], "2024-03-05T10:30");
    EXPECT_EQ(json[3]["end"], "2024-03-06T00:30");
    const std::string day = Cal({"day", "2024-03-05"}).Out;
    EXPECT_TRUE(day.ends_with(
        "\n[提醒] 休假\n[提醒] 08:00 电话\n[提醒] 09:30–10:30 例会\n[提醒] 23:30–00:30 夜班\n"))
        << day;
}

TEST_F(EventsFolder, AFolderOrFileThatCannotBeReadIsStatusTwo) {
    // A missing default folder is one without events yet; a missing --dir is a mistake.
    Context context;
    context.EventFolder = (Folder / "none").string();
    EXPECT_EQ(RunProgram(std::vector<std::string>{"events"}, context).Status, 0);
    RunResult r = Cal({"events", "--dir", (Folder / "none").string()});
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Error, "lunisol-cal: " + (Folder / "none").string() + ": no such folder\n");
    r = Cal({"events", "--dir", (Folder / "mother.ics").string()});
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Out, "");
    // A file that cannot be read (here a folder with an event's name): the rest is listed.
    std::filesystem::create_directory(Folder / "folder.ics");
    r = Cal({"events"});
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Out, Lines);
    EXPECT_NE(r.Error.find("folder.ics"), std::string::npos) << r.Error;
    EXPECT_EQ(std::count(r.Error.begin(), r.Error.end(), '\n'), 2) << r.Error;
    // Bad input stays status 1.
    EXPECT_EQ(Cal({"events", "--from", "2024-03-02", "--to", "2024-03-01"}).Status, 1);
    EXPECT_EQ(Cal({"events", "--dir", ""}).Status, 1);
    EXPECT_EQ(Cal({"events", "2024"}).Status, 1);
}

TEST(EventsCommand, NoFolderWithoutHome) {
    const RunResult r = RunProgram(std::vector<std::string>{"events"}, Context{});
    EXPECT_EQ(r.Status, 2);
    EXPECT_NE(r.Error.find("give one with --dir"), std::string::npos) << r.Error;
    // day and bar go on without events.
    EXPECT_EQ(RunProgram(std::vector<std::string>{"day", "2024-03-01"}, Context{}).Status, 0);
}

} // namespace
} // namespace lunisol::cli
