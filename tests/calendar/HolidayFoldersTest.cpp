#include "calendar/HolidayFolders.h"

#include "TempFolder.h"
#include "TestSupport.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace lunisol {
namespace {

namespace fs = std::filesystem;
using test::At;

constexpr HolidayKind Off = HolidayKind::Off;
constexpr HolidayKind Work = HolidayKind::Work;

TEST(HolidayFolders, PathsInTheOrderThatWins) {
    const std::string file = "/lunisol/holidays-cn.csv";
    const std::string got = "/lunisol/holidays-cn.downloaded.csv"; // only in the user's folder
    const struct {
        DataFolderEnvironment env;
        std::vector<std::string> paths;
    } cases[] = {
        // Unset or empty variables take the defaults.
        {{"/home/u", "", ""},
         {"/home/u/.local/share" + file, "/home/u/.local/share" + got, "/usr/local/share" + file,
          "/usr/share" + file}},
        {{"/home/u", "/data/home", "/a:/b/"},
         {"/data/home" + file, "/data/home" + got, "/a" + file, "/b" + file}},
        // Relative folders do not count; the home default stands in for a relative data home.
        {{"/home/u", "data", "rel:/a::./b:/b"},
         {"/home/u/.local/share" + file, "/home/u/.local/share" + got, "/a" + file, "/b" + file}},
        // Without a home there is no user folder; a folder named twice counts once.
        {{"", "", "/usr/share:/usr/share/:/usr/local/share"},
         {"/usr/share" + file, "/usr/local/share" + file}},
        {{"", "", "/"}, {file}},
        {{"/h", "/x", ":"}, {"/x" + file, "/x" + got}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HolidayFilePaths(c.env), c.paths) << c.env.DataHome << " | " << c.env.DataDirs;
}

// A home, a data home and two system folders of their own for each test.
class HolidayFolderTree : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"home", "first", "second"})
            fs::create_directories(root_ / folder / "lunisol");
        env_ = {(root_ / "nohome").string(), (root_ / "home").string(),
                (root_ / "first").string() + ":" + (root_ / "second").string()};
    }
    fs::path FileIn(const char* folder) const { return root_ / folder / "lunisol/holidays-cn.csv"; }

    void Write(const char* folder, const std::string& rows) const {
        std::ofstream(FileIn(folder), std::ios::binary) << "date,name,off_day,notice\n" << rows;
    }

    HolidaySet Load() {
        errors_.clear();
        return LoadHolidaySet(env_, [this](const std::string& e) { errors_.push_back(e); });
    }

    const test::TempFolder temp_{"lunisol-holidays"};
    const fs::path root_ = temp_.Path();
    DataFolderEnvironment env_;
    std::vector<std::string> errors_;
};

TEST_F(HolidayFolderTree, UserFileAddsAYearAndReplacesADay) {
    Write("home", "2028-01-01,元旦,1,https://www.gov.cn/x\n"
                  "2026-01-04,元旦,1,https://www.gov.cn/x\n");
    const HolidaySet set = Load();
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(set.MarkOf(At(2028, 1, 1)), (HolidayMark{Off, "元旦"}));
    EXPECT_EQ(set.MarkOf(At(2026, 1, 4)), (HolidayMark{Off, "元旦"})); // a working day built in
    EXPECT_EQ(set.MarkOf(At(2024, 2, 4)), (HolidayMark{Work, "春节"}));
    EXPECT_EQ(set.LastYear(), 2028);
    EXPECT_EQ(set.Size(), HolidaySet().Size() + 1);
}

// The user's file wins, then the downloaded one, then the earlier system folder, then the
// built-in rows.
TEST_F(HolidayFolderTree, OrderOfTheFolders) {
    Write("home", "2027-01-01,home,1,x\n");
    std::ofstream(root_ / "home/lunisol/holidays-cn.downloaded.csv", std::ios::binary)
        << R"({"days": [{"name": "got", "date": "2027-01-01", "isOffDay": true},
                        {"name": "got", "date": "2027-01-05", "isOffDay": true}]})";
    Write("first", "2027-01-01,first,1,x\n"
                   "2027-01-02,first,1,x\n");
    Write("second", "2027-01-01,second,0,x\n"
                    "2027-01-02,second,0,x\n"
                    "2027-01-03,second,0,x\n"
                    "2026-01-04,second,1,x\n");
    const HolidaySet set = Load();
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(set.MarkOf(At(2027, 1, 1)), (HolidayMark{Off, "home"}));
    EXPECT_EQ(set.MarkOf(At(2027, 1, 5)), (HolidayMark{Off, "got"}));
    EXPECT_EQ(set.MarkOf(At(2027, 1, 2)), (HolidayMark{Off, "first"}));
    EXPECT_EQ(set.MarkOf(At(2027, 1, 3)), (HolidayMark{Work, "second"}));
    EXPECT_EQ(set.MarkOf(At(2026, 1, 4)), (HolidayMark{Off, "second"}));
    EXPECT_EQ(set.MarkOf(At(2026, 1, 3)), (HolidayMark{Off, "元旦"}));

    // The order of XDG_DATA_DIRS decides between the system folders.
    env_.DataDirs = (root_ / "second").string() + ":" + (root_ / "first").string();
    EXPECT_EQ(Load().MarkOf(At(2027, 1, 2)), (HolidayMark{Work, "second"}));
}

// Every problem is reported once with its file; the rest of that file and the other files
// stay, and nothing stops the loading.
TEST_F(HolidayFolderTree, ProblemsAreReportedAndTheRestStays) {
    Write("home", "2027-01-01,home,1,x\n"
                  "2027-02-30,home,1,x\n"
                  "2027-01-03,home,1,x\n");
    std::ofstream(FileIn("first"), std::ios::binary) << "2027-01-02,\xFF,1,x\n";
    Write("second", "2027-01-02,second,1,x\n");
    const HolidaySet set = Load();
    EXPECT_EQ(errors_,
              (std::vector<std::string>{
                  FileIn("home").string() + ":3: bad date '2027-02-30' (no such day); row skipped",
                  FileIn("first").string() + ": not UTF-8 text; file skipped",
              }));
    EXPECT_EQ(set.MarkOf(At(2027, 1, 1)), (HolidayMark{Off, "home"}));
    EXPECT_EQ(set.MarkOf(At(2027, 1, 3)), (HolidayMark{Off, "home"}));
    EXPECT_EQ(set.MarkOf(At(2027, 1, 2)), (HolidayMark{Off, "second"}));
}

TEST_F(HolidayFolderTree, OnlyRegularFilesAreRead) {
    fs::create_directory(FileIn("home"));
    ASSERT_EQ(::mkfifo(FileIn("first").c_str(), 0600), 0); // opening it would wait for a writer
    Write("second", "2027-01-02,second,1,x\n");
    const HolidaySet set = Load();
    EXPECT_EQ(errors_, (std::vector<std::string>{
                           FileIn("home").string() + ": not a regular file; file skipped",
                           FileIn("first").string() + ": not a regular file; file skipped",
                       }));
    EXPECT_EQ(set.MarkOf(At(2027, 1, 2)), (HolidayMark{Off, "second"}));

    // A link to a regular file is read.
    fs::remove(FileIn("first"));
    fs::create_symlink(FileIn("second"), FileIn("first"));
    EXPECT_TRUE(ReadHolidayFile(FileIn("first").string(), [](const std::string&) {}));
}

TEST_F(HolidayFolderTree, LargeFilesAreNotReadWhole) {
    std::ofstream(FileIn("home"), std::ios::binary) << std::string(3 * kMaxHolidayFileBytes, '\n');
    std::vector<std::string> errors;
    const auto content = ReadHolidayFile(FileIn("home").string(),
                                         [&](const std::string& e) { errors.push_back(e); });
    ASSERT_TRUE(content);
    EXPECT_EQ(content->size(), kMaxHolidayFileBytes + 1);
    Load();
    EXPECT_EQ(errors_, std::vector<std::string>{FileIn("home").string() +
                                                ": larger than 1 MB; file skipped"});
}

TEST_F(HolidayFolderTree, MissingFilesAndFoldersSayNothing) {
    fs::remove_all(root_ / "first");
    EXPECT_EQ(Load().Size(), HolidaySet().Size());
    EXPECT_TRUE(errors_.empty());
}

} // namespace
} // namespace lunisol
