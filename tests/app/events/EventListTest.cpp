// 提醒列表…, 导入… and 导出到其他日历… in the window: the list of the events with their next
// dates, deleting after a question (and again when the file changed meanwhile), the export
// that writes what `lunisol-cal export` writes.
#include "app/events/EventBook.h"
#include "app/events/EventEditor.h"
#include "app/events/EventList.h"
#include "app/events/ExportDialog.h"
#include "app/events/ImportFile.h"
#include "cli/Program.h"
#include "events/ContentHash.h"
#include "events/EventFolder.h"
#include "app/WindowFixture.h"
#include "events/Inputs.h"
#include "ChineseMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

namespace lunisol::test {
namespace {

std::string S(const QString& s) { return s.toStdString(); }

events::Event Once(const char* title, events::EventDate date) {
    events::Event event;
    event.Title = title;
    event.Date = date;
    return event;
}

events::Event Yearly(const char* title, events::EventDate date) {
    events::Event event = Once(title, date);
    event.Repetition = date.Lunar ? events::Repeat::YearlyLunar : events::Repeat::YearlyGregorian;
    return event;
}

// Answers each message box that comes up with the next of the answers given (the button's
// object name, "Yes"/"No" for the list's questions, or "" for the box's own OK) and records
// which box it was and what it said.
class TBoxes {
public:
    TBoxes() {
        QObject::connect(&FPoll, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box->property("answered").toBool())
                return;
            box->setProperty("answered", true);
            Seen.push_back(
                S(box->objectName()) + ": " + S(box->text()) +
                (box->informativeText().isEmpty() ? "" : "\n" + S(box->informativeText())));
            const std::string answer = Answers.empty() ? "No" : Answers.front();
            if (!Answers.empty())
                Answers.pop_front();
            if (auto* button = box->findChild<QPushButton*>(QString::fromStdString(answer)))
                button->click();
            else
                box->accept();
        });
        FPoll.start(5);
    }
    std::deque<std::string> Answers;
    std::vector<std::string> Seen;

private:
    QTimer FPoll;
};

// The list's questions and refusals read as on a Chinese desktop.
class EventListTest : public ::testing::Test {
protected:
    const lunisol::test::ChineseMessages chinese;
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        folder = home.filePath("events").toStdString();
    }
    std::string Add(const events::Event& event) {
        const events::WriteResult written = events::CreateEventFile(folder, event, 1'800'000'000);
        EXPECT_EQ(written.Status, events::WriteStatus::Written) << written.Why;
        return written.Path;
    }
    void Open(TEventList::EditFunction edit = {}, std::string guardFolder = {}) {
        book = std::make_unique<TEventBook>(folder, nullptr, std::move(guardFolder));
        ASSERT_TRUE(Waits([this] { return book->HasRead(); }));
        list = std::make_unique<TEventList>(book.get(), std::move(edit));
        list->SetToday(*CalendarDay::OfDate(2027, 6, 1));
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        QTreeWidget* tree = list->List();
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = tree->topLevelItem(i);
            std::string line = S(item->text(0));
            for (int c = 1; c < tree->columnCount(); ++c)
                if (!item->text(c).isEmpty())
                    line += " | " + S(item->text(c));
            lines.push_back(line);
        }
        return lines;
    }
    void Select(const char* title) {
        QTreeWidget* tree = list->List();
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (S(tree->topLevelItem(i)->text(2)) == title)
                tree->setCurrentItem(tree->topLevelItem(i));
        ASSERT_NE(list->Selected(), nullptr) << title;
    }
    bool Waits(const std::function<bool()>& condition) const {
        return QTest::qWaitFor(condition, 5000);
    }

    QTemporaryDir home;
    std::string folder;
    std::unique_ptr<TEventBook> book;
    std::unique_ptr<TEventList> list;
};

// Sorted by the next date from today (2027-06-01), those without one last, then the files that
// could not be read; the repetition in words.
TEST_F(EventListTest, SortedByNextDateWithTheFilesThatCouldNotBeRead) {
    Add(Yearly("妈妈生日", {true, 1960, 8, 15, false}));    // 2027-09-15
    Add(Yearly("结婚纪念日", {false, 2015, 9, 10, false})); // 2027-09-10
    Add(Once("搬家", {false, 2020, 1, 1, false}));          // past
    Add(Once("体检", {false, 2027, 6, 1, false}));          // today
    events::Event fasting = Once("初一十五", {true, 2027, 5, 1, false});
    fasting.Repetition = events::Repeat::MonthlyLunar;
    fasting.MonthDays = {1, 15};
    Add(fasting); // 五月初一 is 2027-06-05
    QDir().mkpath(QString::fromStdString(folder));
    std::ofstream(folder + "/broken.ics") << "not iCalendar";
    Open();
    const QTreeWidgetItem* headings = list->List()->headerItem();
    EXPECT_EQ(S(headings->text(0) + " | " + headings->text(1) + " | " + headings->text(2) + " | " +
                headings->text(3)),
              "日期 | 何时 | 标题 | 重复");
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "2027年6月1日 | 今天 | 体检 | 一次",
                           "2027年6月5日 | 4 天后 | 初一十五 | 每月农历初一、十五",
                           "2027年9月10日 | 101 天后 | 结婚纪念日 | 每年公历9月10日",
                           "2027年9月15日 | 106 天后 | 妈妈生日 | 每年农历八月十五",
                           "— | 已过 | 搬家 | 一次",
                           "无法读取 broken.ics：不是 iCalendar 文件",
                       }));
    ASSERT_EQ(Lines().size(), 6u);
    // The file's line is neither edited nor deleted; an event's line is.
    list->List()->setCurrentItem(list->List()->topLevelItem(5));
    EXPECT_EQ(list->Selected(), nullptr);
    EXPECT_FALSE(list->DeleteButton()->isEnabled());
    Select("体检");
    EXPECT_TRUE(list->DeleteButton()->isEnabled());
    // Without the editor, no 新建… nor 编辑….
    EXPECT_FALSE(list->NewButton()->isEnabled());
    EXPECT_FALSE(list->EditButton()->isEnabled());

    // A file changed elsewhere: the list follows the folder, keeping the selection.
    Add(Once("复诊", {false, 2027, 6, 3, false}));
    ASSERT_TRUE(Waits([this] { return Lines().size() == 7; }));
    EXPECT_EQ(Lines()[1], "2027年6月3日 | 后天 | 复诊 | 一次");
    EXPECT_EQ(list->Selected()->Model.Title, "体检");
}

// The editor gets a copy of the event (null for 新建…) from the button, a double click or Enter.
// A file the program ended on while reading it before: named on a line of its own, and read
// again with 再读一次.
TEST_F(EventListTest, AFileThatEndedAReadingIsNamedAndReadAgainOnRequest) {
    const std::string path = Add(Yearly("妈妈生日", {true, 1960, 8, 15, false}));
    const std::string state = home.filePath("state").toStdString();
    // A process that died while reading it, leaving its note.
    if (const pid_t child = ::fork(); child == 0) {
        events::TReadGuard guard(state);
        guard.Reading(path, events::ContentHash(Content(path)));
        ::_exit(0);
    } else {
        ::waitpid(child, nullptr, 0);
    }
    Open({}, state);
    const std::string name = path.substr(path.rfind('/') + 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"上次读取 " + name +
                                                 " 时程序异常退出，已跳过；修好或删除后会再读"}));
    EXPECT_FALSE(list->TryAgainButton()->isHidden());
    list->List()->setCurrentItem(list->List()->topLevelItem(0));
    ASSERT_TRUE(list->TryAgainButton()->isEnabled());
    list->TryAgainButton()->click();
    ASSERT_TRUE(Waits([this] { return list->TryAgainButton()->isHidden(); }));
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"2027年9月15日 | 106 天后 | 妈妈生日 | 每年农历八月十五"}));
    EXPECT_TRUE(list->TryAgainButton()->isHidden());
}

TEST_F(EventListTest, EditAndNewCallTheEditor) {
    const std::string path = Add(Yearly("妈妈生日", {true, 1960, 8, 15, false}));
    std::vector<std::string> edited;
    Open([&](const events::EventRecord* record) {
        edited.push_back(record ? record->Model.Title + " " + record->Path : "new");
        EXPECT_TRUE(!record || record != &book->Events().front()); // a copy
    });
    EXPECT_TRUE(list->NewButton()->isEnabled());
    EXPECT_FALSE(list->EditButton()->isEnabled()); // nothing selected yet
    list->NewButton()->click();
    Select("妈妈生日");
    list->EditButton()->click();
    emit list->List()->itemActivated(list->List()->currentItem(), 0);
    EXPECT_EQ(edited, (std::vector<std::string>{"new", "妈妈生日 " + path, "妈妈生日 " + path}));
}

// Deleting asks first, naming the event (and the file only where another client named it);
// «取消» keeps the file, «删除» removes it and the list follows.
TEST_F(EventListTest, DeleteAsksFirst) {
    const std::string path = Add(Yearly("妈妈生日", {true, 1960, 8, 15, false}));
    const std::string other = folder + "/birthdays.ics";
    std::filesystem::rename(Add(Yearly("爷爷生日", {true, 1930, 3, 3, false})), other);
    Add(Once("体检", {false, 2027, 6, 1, false}));
    Open();
    TBoxes boxes;
    Select("妈妈生日");
    boxes.Answers = {"No"};
    list->DeleteSelected();
    Select("爷爷生日");
    list->DeleteSelected();
    ASSERT_EQ(boxes.Seen.size(), 2u);
    EXPECT_EQ(boxes.Seen[0], "DeleteEvent: 删除提醒“妈妈生日”（每年农历八月十五）？");
    EXPECT_EQ(boxes.Seen[1],
              "DeleteEvent: 删除提醒“爷爷生日”（每年农历三月初三）？\n文件：" + other);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(other)));

    Select("妈妈生日");

    boxes.Answers = {"Yes"};
    list->DeleteButton()->click();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
    ASSERT_TRUE(Waits([this] { return Lines().size() == 2; }));
    EXPECT_EQ(Lines()[0], "2027年6月1日 | 今天 | 体检 | 一次");
}

// A file that another program changed since the list read it is not deleted on the first
// yes: the user is told and asked again.
TEST_F(EventListTest, DeleteOfAFileChangedMeanwhileAsksAgain) {
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "deleted after all" : "kept");
        const std::string path = Add(Yearly("妈妈生日", {true, 1960, 8, 15, false}));
        Open();
        TBoxes boxes;
        Select("妈妈生日");
        // A sync rewrites the file after the list read it.
        const std::string changed = Content(path) + "\r\n";
        std::ofstream(path, std::ios::binary) << changed;
        boxes.Answers = {"Yes", again ? "Yes" : "No"};
        list->DeleteSelected();
        ASSERT_EQ(boxes.Seen.size(), 2u) << boxes.Seen.back();
        EXPECT_TRUE(boxes.Seen[1].starts_with(
            "DeleteChangedEvent: 提醒“妈妈生日”（每年农历八月十五）的文件在别处改过了"))
            << boxes.Seen[1];
        EXPECT_EQ(QFile::exists(QString::fromStdString(path)), !again);
        if (!again) {
            EXPECT_EQ(Content(path), changed);
        }
        list.reset();
        book.reset();
        QFile::remove(QString::fromStdString(path));
    }
}

// The export writes, through the same function, the bytes of `lunisol-cal export` with the
// same choices (but for the moment each event is stamped with).
TEST_F(EventListTest, ExportWritesWhatLunisolCalWrites) {
    Add(Yearly("妈妈生日", {true, 1960, 8, 15, false}));
    events::Event reminded = Yearly("结婚纪念日", {false, 2015, 9, 10, false});
    reminded.Remind = {true, 1, 9 * 60};
    Add(reminded);
    TEventBook events(folder, nullptr);
    ASSERT_TRUE(Waits([&events] { return events.HasRead(); }));
    TExportDialog dialog(*CalendarDay::OfDate(2027, 6, 1));
    // As `lunisol-cal export` has them: the events, from 1 January to 31 December ten years on.
    EXPECT_TRUE(dialog.EventsBox()->isChecked());
    EXPECT_FALSE(dialog.TermsBox()->isChecked() || dialog.FestivalsBox()->isChecked() ||
                 dialog.HolidaysBox()->isChecked());
    EXPECT_EQ(dialog.FromEdit()->date(), QDate(2027, 1, 1));
    EXPECT_EQ(dialog.ToEdit()->date(), QDate(2037, 12, 31));
    dialog.EventsBox()->setChecked(false);
    EXPECT_FALSE(dialog.ExportButton()->isEnabled()); // nothing to export

    const auto stamped = [](std::string text) { // DTSTAMP lines out
        for (std::size_t at; (at = text.find("DTSTAMP:")) != std::string::npos;)
            text.erase(at, text.find("\r\n", at) + 2 - at);
        return text;
    };
    const struct {
        bool events, terms, festivals, holidays;
        std::vector<std::string> options;
    } cases[] = {
        {true, false, false, false, {}},
        {true, true, false, true, {"--events", "--terms", "--holidays"}},
        {false, false, true, false, {"--festivals"}},
    };
    for (const auto& c : cases) {
        dialog.EventsBox()->setChecked(c.events);
        dialog.TermsBox()->setChecked(c.terms);
        dialog.FestivalsBox()->setChecked(c.festivals);
        dialog.HolidaysBox()->setChecked(c.holidays);
        dialog.FromEdit()->setDate(QDate(2027, 1, 1));
        dialog.ToEdit()->setDate(QDate(2028, 12, 31));
        EXPECT_TRUE(dialog.ExportButton()->isEnabled());
        const std::string path = home.filePath("lunisol.ics").toStdString();
        ASSERT_EQ(WriteExport(path, events.Content(), dialog.Kinds(), dialog.Range(), 0), "");
        std::vector<std::string> words{"export",     "--from", "2027-01-01", "--to",
                                       "2028-12-31", "--dir",  folder};
        words.insert(words.end(), c.options.begin(), c.options.end());
        cli::Context context;
        context.Now = MakeDate(2027, 6, 1);
        const cli::RunResult cal = cli::RunProgram(words, context);
        ASSERT_EQ(cal.Status, 0) << cal.Error;
        const std::string written = Content(path);
        EXPECT_GT(written.size(), 200u);
        EXPECT_EQ(stamped(written), stamped(cal.Out));
    }
    // Onto a link to a private file elsewhere: that file takes it and stays private.
    QDir(home.path()).mkdir(QStringLiteral("synced"));
    const QString kept = home.filePath(QStringLiteral("synced/lunisol.ics"));
    QFile::rename(home.filePath(QStringLiteral("lunisol.ics")), kept);
    QFile::setPermissions(kept, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(QFile::link(QStringLiteral("synced/lunisol.ics"),
                            home.filePath(QStringLiteral("link.ics"))));
    ASSERT_EQ(WriteExport(home.filePath(QStringLiteral("link.ics")).toStdString(), events.Content(),
                          {true, false, false, false}, dialog.Range(), 0),
              "");
    EXPECT_TRUE(QFileInfo(home.filePath(QStringLiteral("link.ics"))).isSymLink());
    EXPECT_EQ(std::filesystem::status(kept.toStdString()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_NE(Content(kept.toStdString()).find("SUMMARY:妈妈生日"), std::string::npos);
}

// 导入… copies the file's events into the book's folder, and the list shows them.
TEST_F(EventListTest, ImportedEventsComeIntoTheList) {
    Open();
    const QString ics = home.filePath("birthdays.ics");
    WriteFile(ics.toStdString(), Input("yearly-birthday.ics"));
    const events::ImportResult result = ImportFileInto(folder, ics);
    EXPECT_EQ(events::ImportSummary(result), "导入了 1 个提醒。");
    ASSERT_TRUE(Waits([this] { return Lines().size() == 1 && Lines()[0] != "还没有提醒。"; }));
    EXPECT_EQ(Lines()[0], "2028年3月8日 | 281 天后 | 爸爸生日 | 每年公历3月8日");
    EXPECT_EQ(events::ImportSummary(ImportFileInto(folder, ics)),
              "导入了 0 个提醒，跳过 1 个已有的。");
    EXPECT_TRUE(ImportFileInto("", ics).Error);
}

// The tray's 提醒列表… opens one list, brought to the front when asked again.
class EventListWindowTest : public WindowFixture {};

TEST_F(EventListWindowTest, OneListFromTheTray) {
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    qputenv("XDG_STATE_HOME", data.filePath("state").toUtf8());
    OpenWindow(MakeDate(2027, 6, 1) + 0.5);
    form->show();
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->EventBook() != nullptr; }));
    EXPECT_EQ(form->EventList(), nullptr);
    form->TrayMenu1->NEventList->trigger();
    TEventList* list = form->EventList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    list->close();
    form->TrayMenu1->NEventList->trigger();
    EXPECT_EQ(form->EventList(), list);
    EXPECT_TRUE(list->isVisible());
    // 新建… opens the editor on the grid's selected day; what it writes comes into the list.
    ASSERT_TRUE(list->NewButton()->isEnabled());
    std::optional<events::Event> opened;
    QTimer::singleShot(0, [&] {
        if (!QTest::qWaitFor(
                [] { return qobject_cast<TEventEditor*>(QApplication::activeModalWidget()); }))
            return;
        auto* editor = qobject_cast<TEventEditor*>(QApplication::activeModalWidget());
        editor->TitleEdit->setText(QStringLiteral("儿童节"));
        opened = editor->FormEvent();
        editor->accept();
    });
    list->NewButton()->click();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->Date, (events::EventDate{false, 2027, 6, 1, false}));
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->List()->topLevelItemCount() == 1; }, 5000));
    form.reset();
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_STATE_HOME");
}

} // namespace
} // namespace lunisol::test
