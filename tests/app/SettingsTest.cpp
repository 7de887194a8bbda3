// The settings file: what a good one gives, what each bad one gives (the defaults, one line
// on stderr), that nothing is written before the user changes something, and what the window
// and its menu make of it. Also the autostart entry.
#include "app/Autostart.h"
#include "app/Settings.h"
#include "component/WeekColumn.h"
#include "ChineseMessages.h"
#include "WindowFixture.h"

#include <QAction>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace lunisol::test {
namespace {

// Bytes of no text (the same every run).
QByteArray RandomBytes(int size) {
    QByteArray bytes(size, '\0');
    // The bytes start 13, 151, 38; as 251 is prime, any 251 in a row take each value from 0 to 250
    // once, so NUL and control bytes are among them.
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
    return bytes;
}

// A configuration folder of the test's own, as $XDG_CONFIG_HOME.
class SettingsTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        saved = qgetenv("XDG_CONFIG_HOME");
        // Has to be set before DefaultPath is asked, so that the path lies in the temporary folder
        // and the user's own settings stay untouched.
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        path = TSettings::DefaultPath();
        // setlocale returns storage that a later call may overwrite, so the name is copied into a
        // string before LC_TIME changes. The C locale then gives each test a week that begins on
        // Sunday unless it says otherwise.
        timeLocale = std::setlocale(LC_TIME, nullptr);
        std::setlocale(LC_TIME, "C");
    }
    void TearDown() override {
        WindowFixture::TearDown();
        std::setlocale(LC_TIME, timeLocale.c_str());
        // A null array means that the variable was not set at all, which differs from set but
        // empty, so it is removed rather than set to nothing.
        if (saved.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", saved);
    }
    // Replaces the whole file. The folder is made first, since opening a file for writing does not
    // create its parent. The file closes on return, so a TSettings built next sees all of the
    // text.
    void Write(const QByteArray& text) {
        QDir().mkpath(dir.path() + QStringLiteral("/lunisol"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // A missing file reads as empty, so tests that care about the difference ask QFile::exists.
    QByteArray Read() const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The clock is set first, so the window is built with the given date as today. TSettings reads
    // the file while it is constructed, so Write has to come before this call. The form gets a
    // plain pointer to the settings, which must outlive it; callers therefore reset the form
    // before they open another.
    void OpenWithSettings(DateSerial now) {
        SetClock([now] { return now; });
        settings = std::make_unique<TSettings>(path);
        form = std::make_unique<TForm1>(nullptr, settings.get());
    }

    QTemporaryDir dir;
    QByteArray saved;
    std::string timeLocale;
    QString path;
    std::unique_ptr<TSettings> settings;
};

TEST_F(SettingsTest, AGoodFileGivesItsValues) {
    Write("[week]\nfirst_day=monday\nnumbers=true\n[window]\nwidth=700\nheight=500\n"
          "[reminders]\nworkdays=true\n");
    testing::internal::CaptureStderr();
    const TSettings read(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Sunday is 0 and Monday 1, as in StartOfWeek. An empty optional means that no usable choice
    // is stored.
    EXPECT_EQ(read.FirstWeekday, 1);
    EXPECT_TRUE(read.WeekNumbers);
    EXPECT_TRUE(read.WorkdayReminders);
    EXPECT_EQ(read.WindowSize, QSize(700, 500));
}

TEST_F(SettingsTest, EachBadFileGivesTheDefaultsAndOneLine) {
    // A bad value costs only itself: first_day=9 is dropped while numbers=true stays. A line that
    // is no setting costs the whole file, even the good first_day=monday above it. Width and
    // height count only as a pair, so width=700 alone gives no size. The explicit length on the
    // byte string is needed because a C string would end at its first NUL.
    const struct {
        QByteArray text;
        bool firstDayKept, numbersKept, sizeKept;
    } cases[] = {
        {"[week]\nfirst_day=9\nnumbers=true\n", false, true, false},
        {"[week]\nfirst_day=monday\nnumbers=17\n", true, false, false},
        {"[week]\nfirst_day=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x6QDate)\n", false, false, false},
        {"[week]\nfirst_day=sunday, monday\n", false, false, false},
        {"[window]\nwidth=100000\nheight=500\n", false, false, false},
        {"[window]\nwidth=-5\nheight=abc\n", false, false, false},
        {"[window]\nwidth=700\n", false, false, false},
        {QByteArray(70 * 1024, 'x'), false, false, false},
        {QByteArray("\xff\xfe\x00\x01[week\x00]\nfirst_day\n=\n", 22), false, false, false},
        {RandomBytes(3000), false, false, false},
        {"[week]\nfirst_day=monday\nthis is no setting\n", false, false, false},
        {"[week]\nfirst_day=monday\x01\n", false, false, false},
    };
    for (const auto& c : cases) {
        // Shown as hex, since some cases hold bytes that cannot be printed.
        SCOPED_TRACE(c.text.left(60).toHex().toStdString());
        Write(c.text);
        testing::internal::CaptureStderr();
        const TSettings read(path);
        const std::string err = testing::internal::GetCapturedStderr();
        // One line for each file, not for each fault: width=-5 with height=abc still gives a
        // single newline.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "[" << err << "]";
        EXPECT_TRUE(err.starts_with("lunisol: ")) << err;
        EXPECT_EQ(read.FirstWeekday.has_value(), c.firstDayKept);
        EXPECT_EQ(read.WeekNumbers, c.numbersKept);
        EXPECT_EQ(read.WindowSize.isValid(), c.sizeKept);
        // The window opens as always on it.
        OpenWithSettings(At(2024, 5, 15, 10, 0));
        EXPECT_GE(form->width(), TForm1::kSmallest.width());
        EXPECT_LE(form->width(), TSettings::kMaxWindowSide);
        form.reset();
    }
    // A folder where the file should be.
    QFile::remove(path);
    // Works only once the file of that name is gone, as it is after the removal above.
    QDir().mkpath(path);
    testing::internal::CaptureStderr();
    const TSettings folder(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "lunisol: the settings file is not used, the defaults stand for it: " +
                  path.toStdString() + ": not a regular file\n");
    // Under a Chinese locale the same line in Chinese, the path and reason after the sentence.
    const lunisol::test::ChineseMessages chinese;
    testing::internal::CaptureStderr();
    const TSettings again(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "lunisol: 设置文件没有用上，改用默认设置：" +
                                                          path.toStdString() + "：不是普通文件\n");
}

// A file that could not be read stays as it is when the user changes a setting: the change
// lasts until the end, said once.
TEST_F(SettingsTest, AFileThatCouldNotBeReadIsNeverWrittenOver) {
    const QByteArray random = RandomBytes(2000);
    Write(random);
    testing::internal::CaptureStderr();
    OpenWithSettings(At(2024, 5, 15, 10, 0));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "lunisol: the settings file is not used, the defaults stand for it: " +
                  path.toStdString() + ": not a settings file\n");
    // Two changes but one message: the first refused write reports, the second stays silent. Both
    // still take effect in the open window, as the checks below show.
    testing::internal::CaptureStderr();
    form->TrayMenu1->NWeekNumbers->trigger();
    form->TrayMenu1->NWeekMonday->trigger();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "lunisol: the settings file could not be read at the start and is left as it is; "
              "the settings changed now last until the end: " +
                  path.toStdString() + "\n");
    EXPECT_TRUE(form->WeekColumn1->isVisibleTo(form.get()));
    EXPECT_EQ(form->CnCalendar1->StartOfWeek(), 1);
    form.reset();
    // Compared after the form is gone, so a write at closing would be caught too.
    EXPECT_EQ(Read(), random);
    // A readable file with a bad value takes the change, and keeps the rest.
    Write("[week]\nfirst_day=9\n[window]\nwidth=700\nheight=500\n");
    testing::internal::CaptureStderr();
    OpenWithSettings(At(2024, 5, 15, 10, 0));
    form->TrayMenu1->NWeekMonday->trigger();
    testing::internal::GetCapturedStderr();
    form.reset();
    // The file is written anew rather than patched: height now stands before width and a blank
    // line parts the sections. The bad 9 gives way to monday, and the size nobody touched
    // survives.
    EXPECT_EQ(Read().toStdString(),
              "[week]\nfirst_day=monday\n\n[window]\nheight=500\nwidth=700\n");
}

TEST_F(SettingsTest, NothingIsWrittenUntilTheUserChangesSomething) {
    OpenWithSettings(At(2024, 5, 15, 10, 0));
    form->show();
    QTest::qWait(50);
    // Set on the grid directly, not through the menu, so it is no choice of the user's and must
    // not be stored.
    form->CnCalendar1->SetStartOfWeek(1);
    form.reset();
    EXPECT_FALSE(QFile::exists(path));
    // Not even the folder may appear before there is something to store.
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/lunisol")));

    OpenWithSettings(At(2024, 5, 15, 10, 0));
    EXPECT_EQ(form->CnCalendar1->StartOfWeek(), 0); // C locale, nothing stored
    EXPECT_TRUE(form->TrayMenu1->NWeekSunday->isChecked());
    form->TrayMenu1->NWeekMonday->trigger();
    EXPECT_EQ(form->CnCalendar1->StartOfWeek(), 1);
    form->TrayMenu1->NWeekNumbers->trigger();
    EXPECT_TRUE(form->WeekColumn1->isVisibleTo(form.get()));
    // Read while the form is still open: a menu change is written at once, not at closing. There
    // is no window section, because the user has not resized anything.
    EXPECT_EQ(Read(), QByteArray("[week]\nfirst_day=monday\nnumbers=true\n"));
    form.reset();

    // Remembered.
    OpenWithSettings(At(2024, 5, 15, 10, 0));
    EXPECT_EQ(form->CnCalendar1->StartOfWeek(), 1);
    EXPECT_TRUE(form->TrayMenu1->NWeekMonday->isChecked());
    EXPECT_TRUE(form->WeekColumn1->isVisibleTo(form.get()));
    form->TrayMenu1->NWeekSunday->trigger();
    EXPECT_FALSE(form->TrayMenu1->NWorkdayReminders->isChecked()); // off unless chosen
    form->TrayMenu1->NWorkdayReminders->trigger();
    form.reset();
    // Sunday is stored as a choice of its own: the optional holds 0 rather than being empty,
    // although the C locale would give 0 as well. Under a locale whose week begins on Monday the
    // two would differ.
    EXPECT_EQ(TSettings(path).FirstWeekday, 0);
    EXPECT_TRUE(TSettings(path).WorkdayReminders);
}

// The week as the locale's LC_TIME counts it, unless the user chose.
TEST_F(SettingsTest, TheWeekBeginsAsTheLocaleSaysUnlessTheUserChose) {
    // C counts from Sunday and zh_CN from Monday, and a stored choice beats either. An invalid
    // first_day=9 counts as no choice, so the locale decides and C.UTF-8 gives 0. An empty text
    // stands for no file at all.
    const struct {
        const char* locale;
        QByteArray file;
        int expected;
    } cases[] = {
        {"C", "", 0},
        {"C", "[week]\nfirst_day=monday\n", 1},
        {"zh_CN.UTF-8", "", 1},
        {"zh_CN.UTF-8", "[week]\nfirst_day=sunday\n", 0},
        {"C.UTF-8", "[week]\nfirst_day=9\n", 0},
    };
    for (const auto& c : cases) {
        // setlocale returns null for a locale that the system lacks; going on would test the
        // previous case's locale under this one's name. It has to precede the opening of the
        // window, which takes its week from LC_TIME.
        ASSERT_TRUE(std::setlocale(LC_TIME, c.locale)) << c.locale;
        QFile::remove(path);
        if (!c.file.isEmpty())
            Write(c.file);
        testing::internal::CaptureStderr();
        OpenWithSettings(At(2024, 5, 15, 10, 0));
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(form->CnCalendar1->StartOfWeek(), c.expected) << c.locale << " " << c.file.data();
        EXPECT_EQ(form->TrayMenu1->NWeekMonday->isChecked(), c.expected == 1);
        form.reset();
    }
}

TEST_F(SettingsTest, TheRememberedSizeOpensTheWindowWithinItsScreen) {
    Write("[window]\nwidth=700\nheight=500\n");
    OpenWithSettings(At(2024, 5, 15, 10, 0));
    EXPECT_EQ(form->size(), QSize(700, 500));
    form.reset();
    Write("[window]\nwidth=8000\nheight=8000\n");
    OpenWithSettings(At(2024, 5, 15, 10, 0));
    const QSize screen = form->screen()->availableGeometry().size();
    // The larger of the two is the bound because the window keeps its smallest size even on a
    // screen that is smaller still.
    EXPECT_LE(form->width(), std::max(screen.width(), TForm1::kSmallest.width()));
    EXPECT_LE(form->height(), std::max(screen.height(), TForm1::kSmallest.height()));
    form.reset();
    Write("[window]\nwidth=200\nheight=100\n");
    OpenWithSettings(At(2024, 5, 15, 10, 0));
    // A stored size below the smallest is raised to it, not thrown away with a default in its
    // place.
    EXPECT_EQ(form->size(), TForm1::kSmallest);
}

// In 2020 and 2026, each 53 weeks long, every week row's number agrees with QDate's.
TEST_F(SettingsTest, WeekNumbersAgreeWithQDate) {
    OpenWindow(At(2020, 1, 1, 10, 0));
    form->TrayMenu1->NWeekNumbers->trigger();
    for (const int firstDay : {0, 1}) {
        for (const int year : {2020, 2026}) {
            for (int month = 1; month <= 12; ++month) {
                (firstDay ? form->TrayMenu1->NWeekMonday : form->TrayMenu1->NWeekSunday)->trigger();
                form->CnCalendar1->SetSelectedDate(At(year, month, 1));
                TCnCalendar* grid = form->CnCalendar1;
                for (int row = 1; row < TCnCalendar::kRows; ++row) {
                    const QLabel* label = form->WeekColumn1->Label(row);
                    // Monday's column: (1 - 0 + 7) % 7 = 1 when the week begins on Sunday, and 0
                    // when it begins on Monday.
                    const int mondayCol = (1 - firstDay + 7) % 7;
                    // The row's Monday as a day of this month, which may fall outside it. January
                    // 2020 begins on a Wednesday, column 3 in a Sunday-first grid, so the offset
                    // is -2 and row 1 gives n = 1 - 2 + 0 = -1. Counting from the 1st, addDays(-2)
                    // reaches 30 December 2019, which is in week 1.
                    const int n = mondayCol + grid->FirstCellOffset() + 7 * (row - 1);
                    const QDate monday = QDate(year, month, 1).addDays(n - 1);
                    // DayOfCell gives 0 for a cell outside the month, and a row of such cells
                    // shows no number. One day is enough: in a Sunday-first grid 31 May 2020
                    // stands alone in row 6, and the row takes the number of the Monday after it,
                    // 1 June, week 23.
                    bool holdsDay = false;
                    for (int col = 0; col < 7; ++col)
                        holdsDay = holdsDay || grid->DayOfCell(col, row) != 0;
                    const QString expected =
                        holdsDay ? QString::number(monday.weekNumber()) : QString();
                    EXPECT_EQ(label->text(), expected) << year << "-" << month << " row " << row;
                    if (holdsDay) {
                        EXPECT_EQ(label->accessibleName(),
                                  QStringLiteral("第%1周").arg(monday.weekNumber()));
                    }
                }
            }
        }
    }
    form->CnCalendar1->SetSelectedDate(At(2020, 12, 31));
    // The loops leave the grid Monday-first, so row 5 of December 2020 runs from 28 December to 3
    // January, the last week of a 53-week year.
    EXPECT_EQ(form->WeekColumn1->Label(5)->text(), "53");
}

TEST_F(SettingsTest, AutostartEntryComesAndGoesAndIsValid) {
    OpenWithSettings(At(2024, 5, 15, 10, 0));
    const QString entry = autostart::EntryPath();
    // The entry lies beside the settings folder, under the same redirected configuration folder,
    // so the test does not touch the user's real autostart.
    EXPECT_EQ(entry, dir.path() + QStringLiteral("/autostart/org.example.Lunisol.desktop"));
    EXPECT_FALSE(form->TrayMenu1->NAutostart->isChecked());
    form->TrayMenu1->NAutostart->trigger();
    ASSERT_TRUE(QFile::exists(entry));
    EXPECT_TRUE(form->TrayMenu1->NAutostart->isChecked());
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The same QFile is opened again for writing further down, which needs it closed.
    file.close();
    // The space before and the newline after show that the option is a separate word and ends its
    // line.
    EXPECT_TRUE(text.contains(QStringLiteral(" --hidden\n"))) << text.toStdString();
    const QString validate =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // The validator is optional: where it is not installed, only the checks of the text itself
    // run.
    if (!validate.isEmpty()) {
        QProcess check;
        check.start(validate, {entry});
        ASSERT_TRUE(check.waitForFinished());
        EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
        // Checked besides the exit code, since the validator can print a remark and still return
        // 0. The message on the line above reads the output only when that check fails, so on
        // success it is still here to test.
        EXPECT_TRUE(check.readAllStandardOutput().isEmpty());
    }
    form->TrayMenu1->NAutostart->trigger();
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_FALSE(form->TrayMenu1->NAutostart->isChecked());

    // A copy put there by hand counts as on and is not written over.
    QDir().mkpath(dir.path() + QStringLiteral("/autostart"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Lacks --hidden, so it differs from what the program would write and any overwriting would
    // show.
    file.write("[Desktop Entry]\nType=Application\nName=Lunisol\nExec=lunisol\n");
    file.close();
    form->pm1->popup({0, 0}); // the menu looks again each time it opens
    form->pm1->hide();
    EXPECT_TRUE(form->TrayMenu1->NAutostart->isChecked());
    // Switching on what is already on succeeds and leaves the file alone; the comparison below
    // proves it byte for byte.
    EXPECT_TRUE(autostart::Switch(true, nullptr));
    EXPECT_TRUE(form->TrayMenu1->NAutostart->isChecked());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "[Desktop Entry]\nType=Application\nName=Lunisol\nExec=lunisol\n");
    EXPECT_FALSE(QFile::exists(path)); // the settings file plays no part
}

TEST(AutostartText, ExecStartsTheProgramHidden) {
    // EntryText takes the command as given and adds the option. The newlines on both sides show
    // that the line holds nothing else.
    EXPECT_TRUE(
        autostart::EntryText(QStringLiteral("lunisol")).contains("\nExec=lunisol --hidden\n"));
    // The tests' program is not in PATH: its full path stands there.
    EXPECT_TRUE(autostart::ProgramCommand().startsWith(QLatin1Char('/')) ||
                autostart::ProgramCommand().startsWith(QLatin1Char('"')));
}

} // namespace
} // namespace lunisol::test
