#include "cli/Program.h"

#include "TempFolder.h"
#include "TestSupport.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

namespace lunisol::cli {
namespace {

using test::At;

RunResult Cal(std::vector<std::string> words, DateSerial now = At(2024, 2, 4, 16, 40)) {
    Context context;
    context.Now = now;
    return RunProgram(words, context);
}

TEST(Program, BadInputIsOneLineOnStandardErrorAndNothingElse) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"events", "--from", "2024-13-01"}, "--from '2024-13-01' names no day of the calendar"},
        {{"export", "--json"}, "unknown option '--json'"},
        {{"calendar"},
         "unknown command 'calendar' (commands: day, lunar, bar, events, export, import; without "
         "one, the month)"},
        {{"13", "2024"}, "the month '13' is not a number from 1 to 12"},
        {{"2", "2024", "1"}, "too many arguments: at most MONTH and YEAR"},
        {{"-3", "-y"}, "-3 and -y cannot be given together"},
        {{"-M", "-S"}, "-M and -S cannot be given together"},
        {{"-H", "2024-13-01"}, "-H '2024-13-01' names no day of the calendar"},
        {{"day", "2024-02-30"}, "the day '2024-02-30' names no day of the calendar"},
        {{"day", "1900-12-31"},
         "the day 1900-12-31 is outside 1901-01-01 to 2100-12-31, the years of the lunar tables"},
        {{"day", "--leap"}, "unknown option '--leap'"},
        {{"bar", "--format", "{month}"},
         "--format: unknown placeholder '{month}' (known: {lunar_month} {lunar_day} {term} "
         "{festival} {year_pillar} {date})"},
        {{"bar", "--format", "{date"},
         "--format: unknown placeholder '{date' (known: {lunar_month} {lunar_day} {term} "
         "{festival} {year_pillar} {date})"},
        {{"bar", "today"}, "bar takes no arguments besides its options"},
        {{"lunar", "2024", "1", "1", "-o", ""}, "option '-o' needs a file name"},
        // What the words hold cannot break the one line.
        {{"day", "2024\n-01-01"}, "the day '2024\\n-01-01' is not a date written YYYY-MM-DD"},
        {{"oops\t\x1b[7m"},
         "unknown command 'oops\\t\\x1b[7m' (commands: day, lunar, bar, events, export, import; "
         "without one, the month)"},
    };
    for (const auto& [words, message] : cases) {
        const RunResult r = Cal(words);
        EXPECT_EQ(r.Status, 1) << message;
        EXPECT_EQ(r.Out, "") << message;
        EXPECT_EQ(r.Error, "lunisol-cal: " + message + "\n");
    }
}

TEST(Program, HelpNamesEveryCommand) {
    for (const auto& words : {std::vector<std::string>{"--help"}, {"day", "-h"}}) {
        const RunResult r = Cal(words);
        EXPECT_EQ(r.Status, 0);
        for (const char* command : {"lunisol-cal [-3", "lunisol-cal day", "lunisol-cal lunar",
                                    "lunisol-cal bar", "lunisol-cal events", "lunisol-cal export"})
            EXPECT_NE(r.Out.find(command), std::string::npos) << command;
    }
}

TEST(Program, OutputToAFileWholeOrStatusTwo) {
    const test::TempFolder folder("lunisol-cal-test");
    const std::string path = (folder / "day.txt").string();
    RunResult r = Cal({"lunar", "2024", "1", "1", "-o", path});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(test::Content(path), "2024-02-10\n");

    r = Cal({"lunar", "2024", "1", "1", "-o", (folder / "no" / "such.txt").string()});
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Out, "");
    EXPECT_TRUE(r.Error.starts_with("lunisol-cal: ")) << r.Error;
    EXPECT_EQ(std::count(r.Error.begin(), r.Error.end(), '\n'), 1) << r.Error;
    // Bad input writes no file.
    r = Cal({"lunar", "2024", "1", "31", "-o", (folder / "bad.txt").string()});
    EXPECT_EQ(r.Status, 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "bad.txt"));
}

// -o onto what the user keeps: a link is written through to its file, a private file stays
// private, a new file is private, and what is no regular file is refused with status 2.
TEST(Program, OutputKeepsWhatIsAtTheFile) {
    namespace fs = std::filesystem;
    const test::TempFolder folder("lunisol-cal-o");
    folder.Write("kept/birthdays.ics", "old");
    fs::permissions(folder / "kept" / "birthdays.ics",
                    fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("kept/birthdays.ics", folder / "link.ics");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    const auto perms = [](const fs::path& p) { return fs::symlink_status(p).permissions(); };
    const fs::perms owner = fs::perms::owner_read | fs::perms::owner_write;

    const mode_t umask = ::umask(022);
    for (const char* name : {"link.ics", "kept/birthdays.ics", "new.ics"}) {
        const RunResult r = Cal({"lunar", "2024", "1", "1", "-o", (folder / name).string()});
        EXPECT_EQ(r.Status, 0) << name << r.Error;
        EXPECT_EQ(perms(fs::canonical(folder / name)), owner) << name;
    }
    EXPECT_TRUE(fs::is_symlink(folder / "link.ics"));
    EXPECT_EQ(folder.Read("kept/birthdays.ics"), "2024-02-10\n");

    const RunResult r = Cal({"lunar", "2024", "1", "1", "-o", (folder / "fifo").string()});
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Error, "lunisol-cal: cannot write " + (folder / "fifo").string() +
                           ": a named pipe (FIFO), not a regular file\n");
    EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
    ::umask(umask);
}

TEST(DayCommand, TheWindowsLinesForADayAndAMinute) {
    // The day of 立春 2024 (16:27) at 16:40, in 申时: the pillars before the term's moment, the
    // term change noted.
    RunResult r = Cal({"day", "2024-02-04T16:40"});
    EXPECT_EQ(r.Status, 0) << r.Error;
    EXPECT_EQ(r.Out, "公历: 2024年 2月 4日 星期日\n"
                     "农历: 癸卯(兔年) 蜡月廿五 立春[2023 12 25]\n"
                     "干支: 癸卯 乙丑 戊戌 庚申 (辰巳 空) 立春 16:27 交节\n"
                     "节气: 立春 16:27 (北京时间)\n"
                     "[调休] 春节 上班\n");
    // 酉时: the new year's pillars.
    r = Cal({"day", "2024-02-04T17:00"});
    EXPECT_NE(r.Out.find("干支: 甲辰 丙寅 戊戌 辛酉 (辰巳 空)\n"), std::string::npos) << r.Out;
    // Another day without a minute: its first period; today without one: the present minute.
    EXPECT_NE(Cal({"day", "2024-02-04"}, At(2024, 3, 1))
                  .Out.find("干支: 癸卯 乙丑 戊戌 壬子 (辰巳 空)\n"),
              std::string::npos);
    const std::string today = Cal({"day"}, At(2024, 2, 4, 16, 40)).Out;
    EXPECT_EQ(today, Cal({"day", "2024-02-04T16:40"}).Out);
    EXPECT_EQ(Cal({"day", "2024-02-04"}, At(2024, 2, 4, 16, 40)).Out, today);
}

TEST(DayCommand, AfterElevenTheNextDaysFirstPeriod) {
    const RunResult r = Cal({"day", "2024-02-09T23:30"});
    EXPECT_NE(r.Out.find("公历: 2024年 2月 9日"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("[农历] 除夕"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("23点后属次日子时"), std::string::npos) << r.Out;
    const auto json = nlohmann::json::parse(Cal({"day", "--json", "2024-02-09T23:30"}).Out);
    EXPECT_EQ(json["pillars"]["of_date"], "2024-02-10");
    EXPECT_EQ(json["pillars"]["period_name"], "子时");
    EXPECT_EQ(json["pillars"]["next_day_period"], true);
    // On the tables' last day the window stays on it, and so does the report.
    const auto last = nlohmann::json::parse(Cal({"day", "--json", "2100-12-31T23:30"}).Out);
    EXPECT_EQ(last["pillars"]["of_date"], "2100-12-31");
    EXPECT_EQ(last["pillars"]["next_day_period"], false);
}

TEST(DayCommand, JsonHoldsTheSameFacts) {
    const auto json = nlohmann::json::parse(Cal({"day", "--json", "2024-02-10"}).Out);
    EXPECT_EQ(json["date"], "2024-02-10");
    EXPECT_EQ(json["weekday"], "星期六");
    EXPECT_EQ(json["minute"], "2024-02-10T00:00");
    EXPECT_EQ(json["lunar"]["year"], 2024);
    EXPECT_EQ(json["lunar"]["month"], 1);
    EXPECT_EQ(json["lunar"]["leap"], false);
    EXPECT_EQ(json["lunar"]["month_name"], "正月");
    EXPECT_EQ(json["lunar"]["day_name"], "初一");
    EXPECT_EQ(json["lunar"]["year_name"], "甲辰(龙年)");
    EXPECT_EQ(json["pillars"]["year"], "甲辰");
    EXPECT_EQ(json["pillars"]["void"], "寅卯");
    EXPECT_EQ(json["term"], nullptr);
    EXPECT_EQ(json["festivals"], (nlohmann::json{"春节", "弥勒佛圣诞"}));
    EXPECT_EQ(json["holiday"], (nlohmann::json{{"name", "春节"}, {"kind", "off"}}));
    const auto term = nlohmann::json::parse(Cal({"day", "--json", "2024-02-04"}).Out)["term"];
    EXPECT_EQ(term["name"], "立春");
    EXPECT_EQ(term["moment"].get<std::string>().substr(0, 16), "2024-02-04T16:27");
    EXPECT_TRUE(term["moment"].get<std::string>().ends_with("+08:00"));
    // A leap month.
    const auto leap = nlohmann::json::parse(Cal({"day", "--json", "2023-03-22"}).Out)["lunar"];
    EXPECT_EQ(leap["month"], 2);
    EXPECT_EQ(leap["leap"], true);
    EXPECT_EQ(leap["month_name"], "闰二月");
}

TEST(BarCommand, WaybarsObjectAndThePlainText) {
    const DateSerial now = At(2024, 2, 10, 9, 0);
    auto bar = nlohmann::json::parse(Cal({"bar"}, now).Out);
    EXPECT_EQ(bar["text"], "正月初一");
    EXPECT_EQ(bar["class"], (nlohmann::json{"festival", "holiday"}));
    EXPECT_TRUE(bar["tooltip"].get<std::string>().starts_with("公历: 2024年 2月 10日 星期六\n"));
    EXPECT_EQ(Cal({"bar", "--plain"}, now).Out, "正月初一\n");
    EXPECT_EQ(Cal({"bar", "--plain", "--format",
                   "{date} {year_pillar}年 {lunar_month}{lunar_day} "
                   "{festival}"},
                  now)
                  .Out,
              "2024-02-10 甲辰年 正月初一 春节 弥勒佛圣诞\n");
    // -H takes the place of the present moment; a term day and a make-up working day.
    bar = nlohmann::json::parse(Cal({"bar", "-H", "2024-02-04T10:00"}).Out);
    EXPECT_EQ(bar["class"], (nlohmann::json{"term", "workday"}));
    EXPECT_EQ(
        Cal({"bar", "--plain", "--format", "{term}|{year_pillar}", "-H", "2024-02-04T10:00"}).Out,
        "立春|癸卯\n");
    EXPECT_EQ(nlohmann::json::parse(Cal({"bar", "-H", "2024-03-13"}).Out)["class"],
              nlohmann::json::array());
    // Waybar's text is markup; polybar's and i3blocks' plain text is not.
    EXPECT_EQ(
        nlohmann::json::parse(Cal({"bar", "--format", "<{lunar_day}> & co"}, now).Out)["text"],
        "&lt;初一&gt; &amp; co");
    EXPECT_EQ(Cal({"bar", "--plain", "--format", "<{lunar_day}> & co"}, now).Out, "<初一> & co\n");
}

} // namespace
} // namespace lunisol::cli
