// Every dialog, menu and message box of the window as a Chinese desktop (zh_CN.UTF-8) shows
// them: the tray menu, the day's menu, the editor in each mode and its question, 提醒列表… with
// its questions and refusals, 导入… and 导出到其他日历… with their file dialogs and results, the
// holiday update's failure, 关于, the holiday files' problems and the reminders' texts. No Latin
// letter in a shown text but what belongs there (kAllowed). With LUNISOL_SCREENSHOTS set to a
// folder, each is also saved there as a picture, to be looked at.
#include "app/Application.h"
#include "app/LocaleSettings.h"
#include "app/events/EventBook.h"
#include "app/events/EventEditor.h"
#include "app/events/EventList.h"
#include "app/events/ExportDialog.h"
#include "app/tray/TrayMenu.h"
#include "app/widgets/DisplayText.h"
#include "app/window/Unit1.h"
#include "calendar/CalendarDay.h"
#include "calendar/DateServices.h"
#include "calendar/Translate.h"
#include "events/EventFile.h"
#include "events/EventFolder.h"
#include "texts/ReminderTexts.h"
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>

#include <clocale>
#include <deque>
#include <fstream>
#include <functional>
#include <set>
#include <string>

namespace lunisol::test {
namespace {

std::string S(const QString& s) { return s.toStdString(); }

// What may be Latin in a Chinese text: the program's name and version, file names and folders,
// addresses, the command line's options and --json keys, the names of the file format and of
// other calendars that the export names, the access keys and file sizes that Qt's own Chinese
// writes («(&N)», «2.6 KiB»), the copyright and address lines of 关于 as the program has always
// given them, curl's code and words after the sentence that tells its failure, and the five
// buttons' English hints.
const QRegularExpression
    kAllowed(QStringLiteral(
                 "https?://\\S+|[\\w.+-]+@[\\w.-]+" // addresses
                 "|(?:~|\\.{0,2})?/[\\w./~-]*"      // folders and paths
                 "|\\*?[\\w-]*\\.(?:ics|ical|icalendar|csv|json|conf|desktop)\\b" // files
                 "|\\*" // «所有文件 (*)»
                 "|\\b(?:Lunisol|lunisol(?:-cal)?)\\b|\\b[Vv]?\\d+(?:\\.\\d+)+\\b" // name, version
                 "|--?[a-z][\\w-]*|\\b(?:date|title|uid|start|end|lunar|festivals|holidays)\\b"
                 "|\\b(?:iCalendar|RSCALE|Google|Outlook|CalDAV)\\b"
                 "|\\(&[A-Z0-9]\\)|\\b[KMGT]iB\\b" // access keys, file sizes
                 "|（curl \\d+：[^）]*）"          // curl's own words after the sentence
                 "|^Copyright \\(c\\) \\d{4} Lunisol contributors$|^E-mail:|^Web:"
                 "|^(?:Prev Year|Prev Month|Next Month|Next Year|Now)$"), // the buttons' hints
             QRegularExpression::MultilineOption);

// The Latin words of a text that nothing allows.
QStringList LatinLeft(QString text) {
    text.replace(kAllowed, QStringLiteral(" "));
    QStringList words;
    const QRegularExpression latin(QStringLiteral("[A-Za-z]+"));
    for (auto match = latin.globalMatch(text); match.hasNext();)
        words << match.next().captured();
    return words;
}

QString Plain(const QString& text) {
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// Every text that a window and its shown children show: its title, labels, buttons, items and
// headers of lists, tool tips, a spin box's words, a menu's items.
class TShownTexts {
public:
    void Add(const QString& where, const QString& text) {
        if (!text.trimmed().isEmpty())
            Texts.push_back({where, Plain(text)});
    }
    void AddMenu(const QString& where, const QMenu* menu) {
        Add(where + QStringLiteral(" title"), menu->title());
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            Add(where, action->text());
            if (action->toolTip() != action->text() &&
                action->toolTip() != QString(action->text()).remove(u'&'))
                Add(where + QStringLiteral(" tool tip"), action->toolTip());
            if (action->menu())
                AddMenu(where, action->menu());
        }
    }
    void AddView(const QString& where, const QAbstractItemView* view) {
        const QAbstractItemModel* model = view->model();
        if (!model)
            return;
        for (int c = 0; c < model->columnCount(view->rootIndex()); ++c)
            Add(where + QStringLiteral(" header"),
                model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        const int rows = std::min(model->rowCount(view->rootIndex()), 50);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < model->columnCount(view->rootIndex()); ++c) {
                const QModelIndex index = model->index(r, c, view->rootIndex());
                Add(where, model->data(index, Qt::DisplayRole).toString());
                Add(where + QStringLiteral(" tool tip"),
                    model->data(index, Qt::ToolTipRole).toString());
            }
    }
    void AddWindow(const QString& where, const QWidget* window) {
        Add(where + QStringLiteral(" title"), window->windowTitle());
        QList<const QWidget*> widgets{window};
        for (const QWidget* child : window->findChildren<QWidget*>())
            if (child->isVisibleTo(window) && child->window() == window)
                widgets << child;
        for (const QWidget* w : widgets) {
            const QString at = where + QStringLiteral(" ") + w->metaObject()->className();
            Add(at + QStringLiteral(" tool tip"), w->toolTip());
            if (const auto* label = qobject_cast<const QLabel*>(w))
                Add(at, label->text());
            if (const auto* button = qobject_cast<const QAbstractButton*>(w))
                Add(at, button->text());
            if (const auto* group = qobject_cast<const QGroupBox*>(w))
                Add(at, group->title());
            if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
                Add(at, edit->text());
                Add(at, edit->placeholderText());
            }
            if (const auto* edit = qobject_cast<const QPlainTextEdit*>(w))
                Add(at, edit->toPlainText());
            if (const auto* list = qobject_cast<const QComboBox*>(w))
                for (int i = 0; i < list->count(); ++i)
                    Add(at, list->itemText(i));
            if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) {
                Add(at, spin->text());
                Add(at, spin->specialValueText());
            }
            if (const auto* spin = qobject_cast<const QSpinBox*>(w))
                Add(at, spin->suffix() + spin->prefix());
            if (const auto* tabs = qobject_cast<const QTabBar*>(w))
                for (int i = 0; i < tabs->count(); ++i)
                    Add(at, tabs->tabText(i));
            if (const auto* view = qobject_cast<const QAbstractItemView*>(w))
                if (!qobject_cast<const QHeaderView*>(w))
                    AddView(at, view);
            if (const auto* box = qobject_cast<const QMessageBox*>(w)) {
                Add(at, box->text());
                Add(at, box->informativeText());
                Add(at, box->detailedText());
            }
        }
    }

    struct Shown {
        QString Where, Text;
    };
    std::vector<Shown> Texts;
};

// Answers each modal dialog that comes up with the next handler, which looks at it and closes
// it; a dialog that comes with no handler left is rejected and counts as a failure.
class TModals {
public:
    using Handler = std::function<void(QWidget*)>;
    TModals() {
        QObject::connect(&FPoll, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->property("handled").toBool() || !modal->isVisible())
                return;
            modal->setProperty("handled", true);
            if (FHandlers.empty()) {
                ADD_FAILURE() << "an unexpected dialog: " << S(modal->windowTitle());
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                return;
            }
            const Handler handler = FHandlers.front();
            FHandlers.pop_front();
            // Once the dialog has laid itself out and painted.
            QTimer::singleShot(50, modal, [handler, modal] { handler(modal); });
        });
        FPoll.start(10);
    }
    void Then(Handler handler) { FHandlers.push_back(std::move(handler)); }
    bool AllHandled() const {
        return QTest::qWaitFor([this] { return FHandlers.empty(); }, 20000);
    }

private:
    std::deque<Handler> FHandlers;
    QTimer FPoll;
};

class ChineseDialogsTest : public WindowFixture {
protected:
    void SetUp() override {
        const std::string messages = std::setlocale(LC_MESSAGES, nullptr);
        if (messages.find("zh_CN") == std::string::npos ||
            !QLocale::system().name().startsWith(QStringLiteral("zh_CN")))
            GTEST_SKIP() << "runs under zh_CN.UTF-8 (tests/app/zh_dialogs_run.py), not under "
                         << messages;
        WindowFixture::SetUp();
        // As the program starts: its catalog and Qt's own translations.
        static const bool translated = [] {
            StartTranslations();
            return InstallQtTranslation(MessagesLocale()) != nullptr;
        }();
        ASSERT_TRUE(translated) << "Qt's translations (qt6-translations-l10n) are missing";
        SetRegional(RegionalFromLocale(QLocale::system())); // the grid's weekday names
        ASSERT_TRUE(home.isValid());
        for (const auto& [name, sub] : {std::pair{"HOME", "家"},
                                        {"XDG_DATA_HOME", "data"},
                                        {"XDG_CONFIG_HOME", "config"},
                                        {"XDG_STATE_HOME", "state"},
                                        {"XDG_DATA_DIRS", "none"}}) {
            QDir().mkpath(home.filePath(QString::fromUtf8(sub)));
            qputenv(name, home.filePath(QString::fromUtf8(sub)).toUtf8());
        }
        folder = home.filePath(QStringLiteral("data/lunisol/events")).toStdString();
    }
    void TearDown() override {
        WindowFixture::TearDown();
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME",
                                 "XDG_DATA_DIRS", "LUNISOL_HOLIDAY_URL"})
            qunsetenv(name);
        if (!savedHome.isEmpty())
            qputenv("HOME", savedHome);
    }
    std::string Add(const char* title, events::EventDate date, events::Repeat repeat) {
        events::Event event;
        event.Title = title;
        event.Date = date;
        event.Repetition = repeat;
        const events::WriteResult written = events::CreateEventFile(folder, event, 1'800'000'000);
        EXPECT_EQ(written.Status, events::WriteStatus::Written) << written.Why;
        return written.Path;
    }
    // Looks at a window (and saves its picture where asked).
    void Look(const QString& name, QWidget* window) {
        TShownTexts texts;
        texts.AddWindow(name, window);
        Check(texts);
        Picture(name, window);
    }
    void LookAtMenu(const QString& name, QMenu* menu) {
        TShownTexts texts;
        texts.AddMenu(name, menu);
        Check(texts);
        Picture(name, menu);
    }
    void Check(const TShownTexts& texts) {
        for (const auto& shown : texts.Texts) {
            seen.insert(S(shown.Where.section(u' ', 0, 0)));
            const QStringList latin = LatinLeft(shown.Text);
            EXPECT_TRUE(latin.isEmpty())
                << S(shown.Where) << ": «" << S(shown.Text) << "» has " << S(latin.join(u' '));
        }
    }
    static void Picture(const QString& name, QWidget* window) {
        const QString pictures = qEnvironmentVariable("LUNISOL_SCREENSHOTS");
        if (pictures.isEmpty())
            return;
        window->grab().save(QDir(pictures).filePath(name + QStringLiteral(".png")));
        // On a real display also the whole screen, where the window manager's title bar shows
        // the caption.
        if (QGuiApplication::platformName() != QStringLiteral("offscreen"))
            if (QScreen* screen = QGuiApplication::primaryScreen())
                screen->grabWindow(0).save(
                    QDir(pictures).filePath(name + QStringLiteral("-screen.png")));
    }
    // A handler that looks at a box and presses its button of that object name (or OK).
    TModals::Handler Box(const QString& name, const char* button = nullptr) {
        return [this, name, button](QWidget* modal) {
            EXPECT_EQ(S(modal->objectName()), S(name)) << S(modal->windowTitle());
            Look(name, modal);
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr) << S(name);
            if (QAbstractButton* chosen =
                    button ? box->findChild<QPushButton*>(QString::fromLatin1(button)) : nullptr)
                chosen->click();
            else
                box->accept();
        };
    }
    // A handler for a file dialog: looked at, then the file chosen.
    TModals::Handler FileDialog(const QString& name, const QString& path) {
        return [this, name, path](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr) << S(modal->windowTitle());
            Look(name, dialog);
            dialog->selectFile(path);
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(path);
            static_cast<QDialog*>(dialog)->accept();
            if (dialog->isVisible())
                static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
        };
    }

    QTemporaryDir home;
    QByteArray savedHome = qgetenv("HOME");
    std::string folder;
    std::set<std::string> seen;
};

TEST_F(ChineseDialogsTest, EveryDialogMenuAndMessageInChinese) {
    Add("妈妈生日", {true, 1960, 8, 15, false}, events::Repeat::YearlyLunar);
    const std::string shared = Add("体检", {false, 2027, 9, 20, false}, events::Repeat::None);
    std::ofstream(folder + "/broken.ics") << "not a calendar\n";
    TModals modals;
    // The holiday files' problems, once just after the first frame.
    OpenWindow(At(2027, 9, 15, 10, 0));
    form->SetHolidayProblems(
        {home.filePath(QStringLiteral("data/lunisol/holidays-cn.csv")).toStdString() +
         ":3: 日期有误：'2027-13-01'"});
    modals.Then(Box(QStringLiteral("HolidayProblems")));
    form->show();
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->Tray1 != nullptr; }));
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->EventBook()->HasRead(); }));
    ASSERT_TRUE(modals.AllHandled());
    Look(QStringLiteral("Window"), form.get());

    // The tray menu and the day's menu.
    LookAtMenu(QStringLiteral("TrayMenu"), form->pm1);
    form->ShowDayMenu(*CalendarDay::OfDate(2027, 9, 20), form->mapToGlobal(QPoint(100, 100)));
    QMenu* dayMenu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (dayMenu = form->findChild<QMenu*>(QStringLiteral("DayMenu"))); }));
    LookAtMenu(QStringLiteral("DayMenu"), dayMenu);
    dayMenu->close();

    // 关于.
    modals.Then([this](QWidget* modal) {
        Look(QStringLiteral("About"), modal);
        qobject_cast<QDialog*>(modal)->accept();
    });
    form->N4Click();
    ASSERT_TRUE(modals.AllHandled());

    // The editor: a new event, refused without a title; an event of the folder; one that another
    // program wrote and Lunisol only shows; an event changed and one gone meanwhile.
    {
        TEventEditor editor(folder, nullptr, *CalendarDay::OfDate(2027, 9, 15), true);
        editor.show();
        editor.ButtonBox->button(QDialogButtonBox::Ok)->click();
        QTest::qWait(50);
        Look(QStringLiteral("EditorNew"), &editor);
    }
    const std::vector<events::EventRecord> read = events::ReadEventFolder(folder).Events;
    ASSERT_EQ(read.size(), 2u);
    const events::EventRecord& mum = read[0].Model.Title == "妈妈生日" ? read[0] : read[1];
    {
        TEventEditor editor(folder, &mum, mum.Start, true);
        editor.show();
        QTest::qWait(50);
        Look(QStringLiteral("EditorEdit"), &editor);
        events::EventRecord other = mum;
        other.ReadOnly = true;
        other.ReadOnlyWhy = {"持续好几天的事件", "an event of several days"};
        TEventEditor viewer(folder, &other, mum.Start, true);
        viewer.show();
        QTest::qWait(50);
        Look(QStringLiteral("EditorReadOnly"), &viewer);
    }
    {
        TEventEditor failing("/dev/null/events", nullptr, *CalendarDay::OfDate(2027, 9, 15), false);
        failing.show();
        failing.TitleEdit->setText(QStringLiteral("交房租"));
        failing.ButtonBox->button(QDialogButtonBox::Ok)->click();
        QTest::qWait(50);
        Look(QStringLiteral("EditorWriteFailed"), &failing);
    }
    {
        std::ofstream(mum.Path, std::ios::app) << "\r\n";
        TEventEditor editor(folder, &mum, mum.Start, true);
        editor.show();
        editor.TitleEdit->setText(QStringLiteral("妈妈的生日"));
        modals.Then(Box(QStringLiteral("SaveConflict"), "KeepEditing"));
        editor.ButtonBox->button(QDialogButtonBox::Ok)->click();
        ASSERT_TRUE(modals.AllHandled());
        const std::string content = [&] {
            std::ifstream in(mum.Path, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        ASSERT_TRUE(QFile::remove(QString::fromStdString(mum.Path)));
        modals.Then(Box(QStringLiteral("SaveConflict"), "KeepEditing"));
        editor.ButtonBox->button(QDialogButtonBox::Ok)->click();
        ASSERT_TRUE(modals.AllHandled());
        std::ofstream(mum.Path, std::ios::binary) << content;
    }

    // 提醒列表… with its lines, its questions and its refusals.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return form->EventBook()->Content().Events.size() == 2; }));
    form->NEventListClick();
    TEventList* list = form->EventList();
    ASSERT_NE(list, nullptr);
    QTest::qWait(100);
    Look(QStringLiteral("EventList"), list);
    const auto select = [&](const char* title) {
        QTreeWidget* tree = list->List();
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (S(tree->topLevelItem(i)->text(2)) == title)
                tree->setCurrentItem(tree->topLevelItem(i));
        return list->Selected() != nullptr;
    };
    ASSERT_TRUE(select("体检"));
    modals.Then(Box(QStringLiteral("DeleteEvent"), "No"));
    list->findChild<QPushButton*>(QStringLiteral("Delete"))->click();
    ASSERT_TRUE(modals.AllHandled());
    // Gone while the question is open: said so.
    modals.Then([&](QWidget* modal) {
        ASSERT_TRUE(QFile::remove(QString::fromStdString(shared)));
        Box(QStringLiteral("DeleteEvent"), "Yes")(modal);
    });
    modals.Then(Box(QStringLiteral("EventGone")));
    list->findChild<QPushButton*>(QStringLiteral("Delete"))->click();
    ASSERT_TRUE(modals.AllHandled());
    list->close();

    // 导入… with its file dialog and its result; 导出到其他日历… with its dialog, file dialog and
    // result, and the result where the file cannot be written.
    const QString import = home.filePath(QStringLiteral("家/birthdays.ics"));
    {
        QFile file(import);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//y//EN\r\nBEGIN:VEVENT\r\n"
                   "UID:a@x\r\nDTSTAMP:20270101T000000Z\r\nDTSTART;VALUE=DATE:20271001\r\n"
                   "SUMMARY:国庆\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    }
    modals.Then(FileDialog(QStringLiteral("ImportFile"), import));
    modals.Then(Box(QStringLiteral("ImportResult")));
    form->NImportClick();
    ASSERT_TRUE(modals.AllHandled());
    // (No folder can be made in /proc, not even by root.)
    for (const QString& target :
         {home.filePath(QStringLiteral("家/lunisol.ics")), QStringLiteral("/proc/lunisol.ics")}) {
        const bool fails = target.startsWith(QStringLiteral("/proc"));
        modals.Then([this, fails](QWidget* modal) {
            auto* dialog = qobject_cast<TExportDialog*>(modal);
            ASSERT_NE(dialog, nullptr) << S(modal->windowTitle());
            if (!fails)
                Look(QStringLiteral("Export"), dialog);
            dialog->accept();
        });
        modals.Then(FileDialog(
            fails ? QStringLiteral("ExportFileFails") : QStringLiteral("ExportFile"), target));
        modals.Then(Box(QStringLiteral("ExportResult")));
        form->NExportClick();
        ASSERT_TRUE(modals.AllHandled());
    }

    // The holiday update's failure, from an address where no server listens.
    qputenv("LUNISOL_HOLIDAY_URL", "http://127.0.0.1:9/");
    modals.Then([this](QWidget* modal) {
        Look(QStringLiteral("HolidayUpdateFailed"), modal);
        qobject_cast<QDialog*>(modal)->accept();
    });
    form->NUpdateHolidaysClick();
    ASSERT_TRUE(modals.AllHandled());

    // The reminders' texts: an event's, and the make-up working day's.
    TShownTexts reminders;
    const CalendarDay today = *CalendarDay::OfDate(2027, 9, 15);
    reminders.Add(QStringLiteral("Reminder"), Text(events::ReminderSummary(mum, today + 1)));
    reminders.Add(QStringLiteral("Reminder"), Text(events::ReminderBody(today + 1, today, false)));
    reminders.Add(QStringLiteral("Reminder"), Text(events::ReminderBody(today - 1, today, true)));
    const CalendarDay workday = *CalendarDay::OfDate(2027, 9, 26);
    reminders.Add(QStringLiteral("Reminder"),
                  Text(events::WorkdayReminderSummary(workday, workday - 1)));
    reminders.Add(QStringLiteral("Reminder"), Text(events::WorkdayReminderBody(workday, false)));
    Check(reminders);

    for (const char* name : {"HolidayProblems",
                             "Window",
                             "TrayMenu",
                             "DayMenu",
                             "About",
                             "EditorNew",
                             "EditorEdit",
                             "EditorReadOnly",
                             "EditorWriteFailed",
                             "SaveConflict",
                             "EventList",
                             "DeleteEvent",
                             "EventGone",
                             "ImportFile",
                             "ImportResult",
                             "Export",
                             "ExportFile",
                             "ExportFileFails",
                             "ExportResult",
                             "HolidayUpdateFailed",
                             "Reminder"})
        EXPECT_TRUE(seen.count(name)) << name << " was not looked at";
}

} // namespace
} // namespace lunisol::test
