#include "calendar/HolidayFile.h"

#include "TestSupport.h"

#include <string>
#include <vector>

namespace lunisol {
namespace {

using test::At;

constexpr std::string_view kHeader = "date,name,off_day,notice\n";

std::vector<std::string> DatesOf(const HolidayFileContent& file) {
    std::vector<std::string> dates;
    for (const HolidayRow& row : file.Rows) {
        const CivilDate c = SplitDate(row.Day);
        dates.push_back(std::to_string(c.Year) + "-" + std::to_string(c.Month) + "-" +
                        std::to_string(c.Day) + (row.Off ? " off " : " work ") + row.Name + " @" +
                        std::to_string(row.Line));
    }
    return dates;
}

TEST(HolidayFile, ReadsRowsAsTheyAreWritten) {
    const HolidayFileContent file =
        ParseHolidayFile("h.csv", std::string(kHeader) + "2027-01-01,元旦,1,https://www.gov.cn/a\n"
                                                         "2027-02-07,春节,0,\n");
    EXPECT_TRUE(file.Errors.empty());
    EXPECT_EQ(DatesOf(file),
              (std::vector<std::string>{"2027-1-1 off 元旦 @2", "2027-2-7 work 春节 @3"}));
    ASSERT_EQ(file.Rows.size(), 2u);
    EXPECT_EQ(file.Rows[0].Day, At(2027, 1, 1));
}

// What spreadsheets and editors write: quoting, CR LF, a byte order mark, blanks and blank
// lines. The curly quotes of the notices' names are text, not CSV quotes.
TEST(HolidayFile, ReadsWhatRfc4180Allows) {
    const HolidayFileContent file =
        ParseHolidayFile("h.csv", "\xEF\xBB\xBF"
                                  "date,name,off_day,notice\r\n"
                                  "2027-05-01,“五一”,1,\"https://example.org/?a=1,b=2\"\r\n"
                                  "\r\n"
                                  "\"2027-05-02\",\"名\"\"称\",\"1\",\"two\r\nlines\"\r\n"
                                  "2027-05-03 , 劳动节 ,1 , x\n"
                                  " \"2027-05-04\" ,\" 劳动节 \",0,\n"
                                  "2027-05-05,劳动节,1,x");
    EXPECT_TRUE(file.Errors.empty()) << file.Errors.front();
    EXPECT_EQ(DatesOf(file), (std::vector<std::string>{
                                 "2027-5-1 off “五一” @2",
                                 "2027-5-2 off 名\"称 @4",
                                 "2027-5-3 off 劳动节 @6",
                                 "2027-5-4 work  劳动节  @7", // blanks inside quotes are kept
                                 "2027-5-5 off 劳动节 @8",
                             }));
}

TEST(HolidayFile, HeaderIsOptional) {
    const HolidayFileContent file = ParseHolidayFile("h.csv", "2027-01-01,元旦,1,\n");
    EXPECT_TRUE(file.Errors.empty());
    EXPECT_EQ(file.Rows.size(), 1u);
    // Only the first line can be the header.
    const HolidayFileContent twice =
        ParseHolidayFile("h.csv", std::string(kHeader) + std::string(kHeader));
    EXPECT_EQ(twice.Errors, (std::vector<std::string>{
                                "h.csv:2: bad date 'date' (expected YYYY-MM-DD); row skipped"}));
}

// Each kind of bad row is reported once with the file and line, left out, and the rows
// around it stay.
TEST(HolidayFile, BadRowsAreReportedAndLeftOut) {
    const struct {
        std::string row;
        std::string error; // for the row on line 3
    } cases[] = {
        {"2027-13-01,元旦,1,x", "bad date '2027-13-01' (no such day)"},
        {"2027-02-29,元旦,1,x", "bad date '2027-02-29' (no such day)"},
        {"2027-00-10,元旦,1,x", "bad date '2027-00-10' (no such day)"},
        {"2027/01/01,元旦,1,x", "bad date '2027/01/01' (expected YYYY-MM-DD)"},
        {"2027-1-1,元旦,1,x", "bad date '2027-1-1' (expected YYYY-MM-DD)"},
        {"+027-01-01,元旦,1,x", "bad date '+027-01-01' (expected YYYY-MM-DD)"},
        {",元旦,1,x", "bad date '' (expected YYYY-MM-DD)"},
        {"2027-01-01 00:00,元旦,1,x", "bad date '2027-01-01 00:00' (expected YYYY-MM-DD)"},
        {"1900-12-31,元旦,1,x", "date 1900-12-31 is outside the years 1901 to 2100"},
        {"2101-01-01,元旦,1,x", "date 2101-01-01 is outside the years 1901 to 2100"},
        {"9999-99-99,元旦,1,x", "date 9999-99-99 is outside the years 1901 to 2100"},
        {"2027-01-01,元旦,1", "expected 4 fields (date,name,off_day,notice), found 3"},
        {"2027-01-01,元旦,1,x,y", "expected 4 fields (date,name,off_day,notice), found 5"},
        {"2027-01-01", "expected 4 fields (date,name,off_day,notice), found 1"},
        {"2027-01-01,元旦,2,x", "off_day must be 0 or 1, not '2'"},
        {"2027-01-01,元旦,yes,x", "off_day must be 0 or 1, not 'yes'"},
        {"2027-01-01,元旦,,x", "off_day must be 0 or 1, not ''"},
        {"2027-01-01,元旦,01,x", "off_day must be 0 or 1, not '01'"},
        {"2027-01-01,,1,x", "empty name"},
        {"2027-01-01,元旦,1,x\"y\"", "a quote inside a field that does not begin with one"},
        {"2027-01-01,\"元旦\"x,1,x", "text after the closing quote of a field"},
        {"2027-01-01,\"元旦,1,x", "a quote that is never closed"},
        {"2026-12-31,元旦,0,x", "date 2026-12-31 is already on line 2"},
        {"2027-01-01,元旦,1,"
         "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十,x",
         "expected 4 fields (date,name,off_day,notice), found 5"},
        {"2027-01-01,元旦,"
         "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十,x",
         "off_day must be 0 or 1, not "
         "'一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二...'"},
    };
    for (const auto& c : cases) {
        const std::string content =
            std::string(kHeader) + "2026-12-31,元旦,1,x\n" + c.row + "\n2027-01-02,元旦,1,x\n";
        const HolidayFileContent file = ParseHolidayFile("/d/h.csv", content);
        EXPECT_EQ(file.Errors,
                  (std::vector<std::string>{"/d/h.csv:3: " + c.error + "; row skipped"}))
            << c.row;
        EXPECT_EQ(DatesOf(file),
                  (std::vector<std::string>{"2026-12-31 off 元旦 @2", "2027-1-2 off 元旦 @4"}))
            << c.row;
    }
}

TEST(HolidayFile, DatesAtTheEdgesOfTheYears) {
    const HolidayFileContent file =
        ParseHolidayFile("h.csv", "1901-01-01,a,1,x\n2100-12-31,b,0,x\n2024-02-29,c,1,x\n");
    EXPECT_TRUE(file.Errors.empty());
    EXPECT_EQ(file.Rows.size(), 3u);
}

// Line numbers stay right after a quoted line break and after a quote left open.
TEST(HolidayFile, LinesAreCountedThroughQuotesAndBrokenRows) {
    const HolidayFileContent file =
        ParseHolidayFile("h.csv",
                         "2027-01-01,a,1,\"one\ntwo\r\nthree\"\n" // lines 1 to 3
                         "2027-01-02,\"b,1,x\n"                   // 4: never closed
                         "2027-01-03,c,1,x\r"                     // 5, ended by a lone CR
                         "2027-01-03,c,9,x\n");                   // 6
    EXPECT_EQ(file.Errors,
              (std::vector<std::string>{"h.csv:4: a quote that is never closed; row skipped",
                                        "h.csv:6: off_day must be 0 or 1, not '9'; row skipped"}));
    EXPECT_EQ(DatesOf(file), (std::vector<std::string>{"2027-1-1 off a @1", "2027-1-3 off c @5"}));
}

// A file that is not UTF-8 text or too large is reported once and read not at all.
TEST(HolidayFile, BadFilesAreSkippedWhole) {
    const std::string good = std::string(kHeader) + "2027-01-01,元旦,1,x\n";
    const struct {
        std::string content;
        std::string error;
    } cases[] = {
        {good + "2027-01-02,\xFF,1,x\n", "h.csv: not UTF-8 text; file skipped"},
        {good + "2027-01-02,\xC0\xAF,1,x\n", "h.csv: not UTF-8 text; file skipped"}, // overlong
        {good + "2027-01-02,\xED\xA0\x80,1,x\n",
         "h.csv: not UTF-8 text; file skipped"}, // surrogate
        {good + "2027-01-02,\xF4\x90\x80\x80,1,x\n", "h.csv: not UTF-8 text; file skipped"},
        {good + "2027-01-02,\xE5\x85,1,x\n", "h.csv: not UTF-8 text; file skipped"}, // cut short
        {good + "\xE5\x85", "h.csv: not UTF-8 text; file skipped"},
        {good + std::string(1, '\0'), "h.csv: not UTF-8 text; file skipped"},
        {good + std::string(kMaxHolidayFileBytes + 1 - good.size(), '\n'),
         "h.csv: larger than 1 MB; file skipped"},
    };
    for (const auto& c : cases) {
        const HolidayFileContent file = ParseHolidayFile("h.csv", c.content);
        EXPECT_EQ(file.Errors, std::vector<std::string>{c.error}) << c.error;
        EXPECT_TRUE(file.Rows.empty());
    }
    // 1 MB exactly is still read.
    const HolidayFileContent full =
        ParseHolidayFile("h.csv", good + std::string(kMaxHolidayFileBytes - good.size(), '\n'));
    EXPECT_TRUE(full.Errors.empty());
    EXPECT_EQ(full.Rows.size(), 1u);
    EXPECT_TRUE(IsUtf8Text("“五一”国际劳动节 \xF0\x9F\x98\x80"));
}

// The community's yearly JSON file: the same rows, the same checks, each bad entry named by its
// place in "days".
TEST(HolidayFile, ReadsTheJsonForm) {
    const HolidayFileContent file = ParseHolidayFile("2028.json", R"({
  "$schema": "https://example.org/schema.json",
  "year": 2028,
  "papers": ["https://www.gov.cn/a"],
  "days": [
    {"name": "元旦", "date": "2028-01-01", "isOffDay": true},
    {"name": "国庆节、中秋节", "date": "2028-10-07", "isOffDay": false, "extra": [1, {}]},
    {"name": "春节", "date": "2028-02-30", "isOffDay": true},
    {"name": "春节", "date": "2028-01-29", "isOffDay": 1},
    {"name": "", "date": "2028-01-30", "isOffDay": true},
    {"date": "2028-01-31", "isOffDay": true},
    "2028-02-01",
    {"name": "元旦", "date": "2028-01-01", "isOffDay": false},
    {"name": "春节", "date": "2101-01-01", "isOffDay": true},
    {"name": "春节", "date": 20280202, "isOffDay": true},
    {"name": "春\u0000节", "date": "2028-02-03", "isOffDay": true}
  ]
})");
    EXPECT_EQ(DatesOf(file), (std::vector<std::string>{"2028-1-1 off 元旦 @1",
                                                       "2028-10-7 work 国庆节、中秋节 @2"}));
    EXPECT_EQ(
        file.Errors,
        (std::vector<std::string>{
            "2028.json: days[2]: bad date '2028-02-30' (no such day); entry skipped",
            "2028.json: days[3]: \"isOffDay\" must be true or false; entry skipped",
            "2028.json: days[4]: no \"name\" text; entry skipped",
            "2028.json: days[5]: no \"name\" text; entry skipped",
            "2028.json: days[6]: not an object; entry skipped",
            "2028.json: days[7]: date 2028-01-01 is already in days[0]; entry skipped",
            "2028.json: days[8]: date 2101-01-01 is outside the years 1901 to 2100; entry skipped",
            "2028.json: days[9]: no \"date\" text; entry skipped",
            "2028.json: days[10]: a NUL character in the name; entry skipped",
        }));
}

TEST(HolidayFile, JsonThatIsNoHolidayFileIsSkippedWhole) {
    const struct {
        std::string content;
        std::string error;
    } cases[] = {
        {"{\"days\": [\n{\"name\": \"元旦\",\n", "j:3: not valid JSON; file skipped"},
        {"{\"year\": 2028}", "j: no \"days\" list; file skipped"},
        {"{\"days\": {}}", "j: no \"days\" list; file skipped"},
        {" {} [", "j:1: not valid JSON; file skipped"},
        {"{\"days\": [1E1515]}", "j: not valid JSON (a number out of range); file skipped"},
        {"{\"days\": [" + std::string(40, '[') + std::string(40, ']') + "]}",
         "j: JSON nested more than 16 deep; file skipped"},
    };
    for (const auto& c : cases) {
        const HolidayFileContent file = ParseHolidayFile("j", c.content);
        EXPECT_EQ(file.Errors, std::vector<std::string>{c.error}) << c.content;
        EXPECT_TRUE(file.Rows.empty());
    }
    // Brackets inside texts are not nesting.
    const HolidayFileContent brackets = ParseHolidayFile(
        "j",
        "{\"papers\": [\"" + std::string(40, '[') +
            "\"], \"days\": [{\"name\": \"元旦\", \"date\": \"2028-01-01\", \"isOffDay\": true}]}");
    EXPECT_TRUE(brackets.Errors.empty());
    EXPECT_EQ(brackets.Rows.size(), 1u);
}

} // namespace
} // namespace lunisol
