// The event editor: it fills from a record, writes what the form says, refuses what cannot be
// (keeping what was typed), previews the next dates as the rule changes, and lets the user
// choose when the file changed on disk or went away meanwhile.
#include "app/events/EventEditor.h"
#include "calendar/DateCn.h"
#include "calendar/LunarYears.h"
#include "events/EventFolder.h"
#include "app/widgets/ReadableColours.h"
#include "component/QtColor.h"
#include "component/look/Contrast.h"
#include "texts/EditorTexts.h"
#include "texts/ReminderTexts.h"
#include "DarkPalette.h"
#include "events/Inputs.h"
#include "ChineseMessages.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <string>

namespace lunisol::test {
namespace {

using namespace events;

std::string S(const QString& s) { return s.toStdString(); }
CalendarDay LunarDay(int y, int m, int d, bool leap = false) {
    return *CalendarDay::Of(LunarToGregorian({y, m, d, leap}));
}

// The file's lines unfolded (RFC 5545 folds them at 75 octets).
std::string Unfolded(const std::string& path) {
    std::string text = Content(path);
    for (std::size_t at; (at = text.find("\r\n ")) != std::string::npos;)
        text.erase(at, 3);
    return text;
}

// Chinese comes through the input method: its committed text, as a user's typing gives it.
void Type(QWidget* widget, const char* text) {
    QInputMethodEvent typed;
    typed.setCommitString(QString::fromUtf8(text));
    QApplication::sendEvent(widget, &typed);
}

// Picks an item as the user does: the list's `activated` follows.
void Choose(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << S(text) << " not in " << S(box->accessibleName());
    box->setCurrentIndex(index);
    emit box->activated(index);
}

QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Answers the message box that the editor is about to open with the button of that name.
void Answer(const char* button) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        timer->stop();
        timer->deleteLater();
        box->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    });
    timer->start();
}

// The editor's refusals read as on a Chinese desktop.
class EventEditorTest : public CleanServices {
protected:
    const lunisol::test::ChineseMessages chinese;
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        folder = home.filePath("events").toStdString();
        SetClock([] { return At(2027, 9, 1, 12); });
    }
    std::unique_ptr<TEventEditor> Open(const EventRecord* record, CalendarDay day, bool lunar) {
        auto editor = std::make_unique<TEventEditor>(folder, record, day, lunar);
        editor->show();
        return editor;
    }
    std::vector<EventRecord> Read() { return ReadEventFolder(folder).Events; }
    void Ok(TEventEditor& editor) { editor.ButtonBox->button(QDialogButtonBox::Ok)->click(); }

    QTemporaryDir home;
    std::string folder;
};

// From lunar mode a new event is a lunar date repeated every lunar year; typed into, it writes
// a file whose rule and reminder are what the form said.
TEST_F(EventEditorTest, ANewLunarBirthdayIsWrittenAsTheFormSays) {
    auto editor = Open(nullptr, *CalendarDay::OfDate(2027, 9, 15), true);
    EXPECT_EQ(S(editor->windowTitle()), "添加提醒");
    EXPECT_EQ(S(editor->CalendarBox->currentText()), "农历");
    EXPECT_EQ(editor->YearBox->value(), 2027);
    EXPECT_EQ(S(editor->MonthBox->currentText()), "八月");
    EXPECT_EQ(S(editor->DayBox->currentText()), "十五");
    EXPECT_EQ(S(editor->RepeatBox->currentText()), "每年农历");
    EXPECT_TRUE(editor->RemindCheck->isChecked());
    EXPECT_TRUE(editor->SkipBox->isHidden()) << "八月十五 exists every year";
    EXPECT_EQ(S(editor->NextDates->text()), "2027年9月15日、2028年10月3日、2029年9月22日");

    Type(editor->TitleEdit, "妈妈生日");
    Type(editor->NoteEdit, "订蛋糕");
    editor->DaysBeforeBox->setValue(1);
    editor->TimeEdit->setTime(QTime(8, 30));
    Choose(editor->CountBox, editor->CountBox->itemText(1));
    Ok(*editor);
    EXPECT_EQ(editor->result(), QDialog::Accepted) << S(editor->ProblemLabel->text());
    ASSERT_TRUE(editor->WrittenPath());

    const std::vector<EventRecord> read = Read();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].Path, *editor->WrittenPath());
    const std::string text = Unfolded(read[0].Path);
    EXPECT_NE(
        text.find("X-LUNISOL-RRULE:RSCALE=CHINESE\\;FREQ=YEARLY\\;BYMONTH=8\\;BYMONTHDAY=15\\;"
                  "SKIP=BACKWARD"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("TRIGGER:-PT15H30M"), std::string::npos) << text; // 08:30 the day before
    EXPECT_NE(text.find("X-LUNISOL-YEARS:BIRTHDAY"), std::string::npos) << text;
    Event expected;
    expected.Title = "妈妈生日";
    expected.Note = "订蛋糕";
    expected.Date = {true, 2027, 8, 15, false};
    expected.Repetition = Repeat::YearlyLunar;
    expected.Remind = {true, 1, 8 * 60 + 30};
    expected.Count = YearCount::Birthday;
    EXPECT_EQ(read[0].Model, expected);
}

// The choices for a date that some years lack, each written as its SKIP; a leap-month date
// names the months.
TEST_F(EventEditorTest, EachSkipChoiceIsWrittenAsItsRule) {
    // Lunar 2027: the first month of 30 days, for day 30.
    int thirty = 1;
    while (LunarMonthDays(2027, thirty) != 30)
        ++thirty;
    const struct {
        CalendarDay day;
        const char* choice;
        std::vector<const char*> choices;
        const char* rule;
    } cases[] = {
        {LunarDay(2027, thirty, 30),
         "推到下月初一",
         {"提前到廿九", "推到下月初一", "当年不过"},
         "SKIP=FORWARD"},
        {LunarDay(2027, thirty, 30),
         "当年不过",
         {"提前到廿九", "推到下月初一", "当年不过"},
         "SKIP=OMIT"},
        {LunarDay(2023, 2, 10, true),
         "没有闰二月的年份在三月过",
         {"没有闰二月的年份在二月过", "没有闰二月的年份在三月过", "没有闰二月的年份不过",
          "闰月和本月都过"},
         "BYMONTH=2L\\;BYMONTHDAY=10\\;SKIP=FORWARD"},
        {LunarDay(2023, 2, 10, true),
         "闰月和本月都过",
         {"没有闰二月的年份在二月过", "没有闰二月的年份在三月过", "没有闰二月的年份不过",
          "闰月和本月都过"},
         "BYMONTH=2\\,2L\\;BYMONTHDAY=10\\;SKIP=OMIT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        auto editor = Open(nullptr, c.day, true);
        Type(editor->TitleEdit, c.choice);
        ASSERT_FALSE(editor->SkipBox->isHidden());
        QStringList expected;
        for (const char* choice : c.choices)
            expected << QString::fromUtf8(choice);
        EXPECT_EQ(Items(editor->SkipBox), expected);
        Choose(editor->SkipBox, QString::fromUtf8(c.choice));
        Ok(*editor);
        ASSERT_TRUE(editor->WrittenPath()) << S(editor->ProblemLabel->text());
        const std::string text = Unfolded(*editor->WrittenPath());
        EXPECT_NE(text.find(c.rule), std::string::npos) << text;
    }
}

// A monthly repetition on the checked lunar days.
TEST_F(EventEditorTest, AMonthlyRepetitionOnCheckedDays) {
    auto editor = Open(nullptr, LunarDay(2027, 8, 1), true);
    Type(editor->TitleEdit, "上香");
    Choose(editor->RepeatBox, "每月农历");
    EXPECT_FALSE(editor->MonthDaysList->isHidden());
    EXPECT_EQ(editor->MonthDaysList->item(0)->checkState(), Qt::Checked) << "the date's own day";
    editor->MonthDaysList->item(14)->setCheckState(Qt::Checked);
    EXPECT_TRUE(editor->SkipBox->isHidden());
    editor->MonthDaysList->item(29)->setCheckState(Qt::Checked);
    ASSERT_FALSE(editor->SkipBox->isHidden()) << "day 30 lacks in some months";
    EXPECT_EQ(Items(editor->SkipBox), QStringList({"提前到廿九", "推到下月初一", "当月不过"}));
    editor->MonthDaysList->item(29)->setCheckState(Qt::Unchecked);
    Ok(*editor);
    ASSERT_TRUE(editor->WrittenPath()) << S(editor->ProblemLabel->text());
    const std::string text = Unfolded(*editor->WrittenPath());
    EXPECT_NE(text.find("X-LUNISOL-RRULE:RSCALE=CHINESE\\;FREQ=MONTHLY\\;BYMONTHDAY=1\\,15\\;"),
              std::string::npos)
        << text;
}

// Refused with the sentence, OK does not close, and everything typed stays.
TEST_F(EventEditorTest, WhatCannotBeIsRefusedKeepingWhatWasTyped) {
    auto editor = Open(nullptr, LunarDay(2023, 2, 10, true), true);
    Type(editor->NoteEdit, "备注留着");
    Ok(*editor);
    EXPECT_EQ(S(editor->ProblemLabel->text()), "请填写标题。");
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(editor->WrittenPath());
    EXPECT_EQ(S(editor->NoteEdit->toPlainText()), "备注留着");
    EXPECT_TRUE(editor->TitleEdit->hasFocus() || !QApplication::focusWidget());

    Type(editor->TitleEdit, "二舅生日");
    EXPECT_TRUE(editor->ProblemLabel->isHidden());
    // Lunar 2024 has no leap second month: the month stays chosen and the date is refused,
    // at once and on OK.
    editor->YearBox->setValue(2024);
    EXPECT_EQ(S(editor->MonthBox->currentText()), "闰二月");
    EXPECT_EQ(S(editor->ProblemLabel->text()), "农历2024年没有闰二月。");
    EXPECT_TRUE(editor->NextDates->text().isEmpty());
    Ok(*editor);
    EXPECT_FALSE(editor->WrittenPath());
    EXPECT_EQ(S(editor->ProblemLabel->text()), "农历2024年没有闰二月。");
    EXPECT_EQ(S(editor->TitleEdit->text()), "二舅生日");
    EXPECT_EQ(S(editor->NoteEdit->toPlainText()), "备注留着");

    // Day 30 of a month of 29 days, once (repeated, its short years have their choices).
    Choose(editor->RepeatBox, "不重复");
    int short_ = 1;
    while (LunarMonthDays(2024, short_) != 29)
        ++short_;
    editor->MonthBox->setCurrentIndex(editor->MonthBox->findData(short_));
    editor->DayBox->setCurrentIndex(29);
    const std::string month = std::string(LunarMonthNames[short_ - 1]) + "月";
    EXPECT_EQ(S(editor->ProblemLabel->text()), "农历2024年" + month + "只有29天。");
    Ok(*editor);
    EXPECT_FALSE(editor->WrittenPath());
    EXPECT_TRUE(Read().empty());

    // Made possible, it is written.
    editor->DayBox->setCurrentIndex(28);
    EXPECT_TRUE(editor->ProblemLabel->isHidden());
    Ok(*editor);
    EXPECT_TRUE(editor->WrittenPath());
}

// The preview follows the rule: a leap ninth month's day 10 (lunar 2014), as RFC 7529's own
// examples place it, and day 30.
TEST_F(EventEditorTest, ThePreviewShowsTheNextThreeDates) {
    SetClock([] { return At(2014, 11, 1, 12); });
    auto editor = Open(nullptr, *CalendarDay::OfDate(2014, 11, 2), true);
    EXPECT_EQ(S(editor->MonthBox->currentText()), "闰九月");
    EXPECT_EQ(S(editor->NextDates->text()), "2014年11月2日、2015年10月22日、2016年10月10日");
    Choose(editor->SkipBox, "没有闰九月的年份不过");
    EXPECT_EQ(S(editor->NextDates->text()), "2014年11月2日"); // the next 闰九月 comes after 2100
    SetClock([] { return At(2014, 11, 3, 12); });
    Choose(editor->SkipBox, "没有闰九月的年份在十月过");
    EXPECT_EQ(S(editor->NextDates->text()), "2015年11月21日、" +
                                                GregorianDateText(LunarDay(2016, 10, 10)) + "、" +
                                                GregorianDateText(LunarDay(2017, 10, 10)));
    Choose(editor->SkipBox, "没有闰九月的年份不过");
    EXPECT_EQ(S(editor->NextDates->text()), "以后没有了");

    // Day 30 of 冬月, every year: where 冬月 has 29 days, BACKWARD gives day 29 and FORWARD
    // the first day of the month after.
    SetClock([] { return At(2027, 1, 1, 12); });
    int32_t year = 2027;
    while (LunarMonthDays(year, 11) != 30)
        ++year;
    auto thirty = Open(nullptr, LunarDay(year, 11, 30), true);
    std::string backward, forward;
    for (int32_t y = year, n = 0; n < 3; ++y, ++n) {
        const bool has30 = LunarMonthDays(y, 11) == 30;
        backward += (n ? "、" : "") + GregorianDateText(LunarDay(y, 11, has30 ? 30 : 29));
        forward +=
            (n ? "、" : "") + GregorianDateText(has30 ? LunarDay(y, 11, 30) : LunarDay(y, 12, 1));
    }
    EXPECT_EQ(S(thirty->NextDates->text()), backward);
    Choose(thirty->SkipBox, "推到下月初一");
    EXPECT_EQ(S(thirty->NextDates->text()), forward);
}

// 除夕 from 2027 or 2028, whose 蜡月 has 29 days: day 30 is offered what the short years do,
// the last day of 蜡月 among them, and written as a rule on day 30 that reopens as it was.
TEST_F(EventEditorTest, NewYearsEveFromAYearWhose12thMonthIsShort) {
    const auto eve = [](int32_t year) { return LunarDay(year, 12, LunarMonthDays(year, 12)); };
    const struct {
        int32_t year;
        const char* choice;
        const char* rule;
        std::vector<CalendarDay> next;
    } cases[] = {
        {2027,
         "每年除夕（蜡月最后一天）",
         "BYMONTH=12\\;BYMONTHDAY=30\\;SKIP=BACKWARD",
         {eve(2027), eve(2028), eve(2029)}},
        {2028,
         "每年除夕（蜡月最后一天）",
         "BYMONTH=12\\;BYMONTHDAY=30\\;SKIP=BACKWARD",
         {eve(2028), eve(2029), eve(2030)}},
        {2027,
         "推到下月初一",
         "BYMONTH=12\\;BYMONTHDAY=30\\;SKIP=FORWARD",
         {LunarDay(2028, 1, 1), LunarDay(2029, 1, 1), LunarDay(2029, 12, 30)}},
        {2027,
         "当年不过",
         "BYMONTH=12\\;BYMONTHDAY=30\\;SKIP=OMIT",
         {LunarDay(2029, 12, 30), LunarDay(2032, 12, 30), LunarDay(2033, 12, 30)}},
    };
    ASSERT_EQ(LunarMonthDays(2027, 12), 29);
    ASSERT_EQ(LunarMonthDays(2028, 12), 29);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + c.choice);
        auto editor = Open(nullptr, eve(c.year), true);
        Type(editor->TitleEdit, "除夕");
        EXPECT_TRUE(editor->SkipBox->isHidden()) << "廿九 exists every year";
        editor->DayBox->setCurrentIndex(29);
        EXPECT_TRUE(editor->ProblemLabel->isHidden()) << S(editor->ProblemLabel->text());
        ASSERT_FALSE(editor->SkipBox->isHidden());
        EXPECT_EQ(Items(editor->SkipBox),
                  QStringList({"每年除夕（蜡月最后一天）", "推到下月初一", "当年不过"}));
        Choose(editor->SkipBox, QString::fromUtf8(c.choice));
        std::string next;
        for (const CalendarDay day : c.next)
            next += (next.empty() ? "" : "、") + GregorianDateText(day);
        EXPECT_EQ(S(editor->NextDates->text()), next);
        Ok(*editor);
        ASSERT_TRUE(editor->WrittenPath()) << S(editor->ProblemLabel->text());
        const std::string text = Unfolded(*editor->WrittenPath());
        EXPECT_NE(text.find(c.rule), std::string::npos) << text;

        const std::vector<EventRecord> read = Read();
        const auto it = std::find_if(read.begin(), read.end(), [&](const EventRecord& r) {
            return r.Path == *editor->WrittenPath();
        });
        ASSERT_NE(it, read.end());
        EXPECT_FALSE(it->ReadOnly) << it->ReadOnlyWhy.English;
        EXPECT_EQ(it->Start, c.next.front());
        auto again = Open(&*it, it->Start, true);
        EXPECT_EQ(S(again->DayBox->currentText()), "三十");
        EXPECT_EQ(S(again->SkipBox->currentText()), c.choice);
        EXPECT_EQ(S(again->NextDates->text()), next);
    }
}

// Reopened, an event previews the dates its file has, and OK without a change writes nothing
// (no new DTSTAMP for a sync to send again); a change is written.
TEST_F(EventEditorTest, AReopenedEventPreviewsItsFilesDatesAndAnUnchangedOneIsNotWritten) {
    const auto make = [](const char* title, EventDate date, Repeat repeat, Skip skip, bool both) {
        Event e;
        e.Title = title;
        e.Date = date;
        e.Repetition = repeat;
        e.SkipRule = skip;
        e.LeapAndRegular = both;
        e.Remind = {true, 1, 9 * 60};
        return e;
    };
    const Event events[] = {
        // BYMONTH=2,2L: the regular second month every year and the leap one where there is one.
        make("二舅生日", {true, 2023, 2, 10, true}, Repeat::YearlyLunar, Skip::Omit, true),
        make("二舅生日", {true, 2023, 2, 10, true}, Repeat::YearlyLunar, Skip::Forward, false),
        make("除夕", {true, 2027, 12, 30, false}, Repeat::YearlyLunar, Skip::Backward, false),
        make("结婚纪念日", {false, 2015, 5, 20, false}, Repeat::YearlyGregorian, Skip::Backward,
             false),
    };
    for (const Event& event : events) {
        SCOPED_TRACE(event.Title + std::to_string(static_cast<int>(event.SkipRule)));
        const WriteResult created = CreateEventFile(folder, event, 1'800'000'000);
        ASSERT_EQ(created.Status, WriteStatus::Written);
        const std::string before = Content(created.Path);
        const std::vector<EventRecord> read = ReadEventFolder(folder).Events;
        const auto record = std::find_if(
            read.begin(), read.end(), [&](const EventRecord& r) { return r.Path == created.Path; });
        ASSERT_NE(record, read.end());
        const std::vector<CalendarDay> days = record->Occurrences(
            *CalendarDay::OfDate(2027, 9, 1), *CalendarDay::OfDate(2100, 12, 31), 3);
        std::string next;
        for (const CalendarDay day : days)
            next += (next.empty() ? "" : "、") + GregorianDateText(day);

        auto editor = Open(&*record, record->Start, true);
        EXPECT_EQ(editor->FormEvent(), record->Model);
        EXPECT_EQ(S(editor->NextDates->text()), next);
        editor->TitleEdit->setText(QString::fromStdString(event.Title + " ")); // trimmed when kept
        Ok(*editor);
        EXPECT_EQ(editor->result(), QDialog::Accepted);
        ASSERT_FALSE(editor->WrittenPath()); // else the next edit would meet a changed file
        EXPECT_EQ(Content(created.Path), before);

        editor = Open(&*record, record->Start, true);
        Type(editor->NoteEdit, "改了");
        Ok(*editor);
        EXPECT_EQ(editor->WrittenPath(), created.Path);
        EXPECT_NE(Content(created.Path), before);
    }
}

// Another client moved a date: as read, the preview shows the file's days, which OK leaves as
// they are; once edited, the rule's days, which OK writes.
TEST_F(EventEditorTest, ADateAnotherClientMovedIsPreviewedUntilAnEdit) {
    Event event;
    event.Title = "妈妈生日";
    event.Date = {true, 1960, 8, 15, false};
    event.Repetition = Repeat::YearlyLunar;
    const WriteResult created = CreateEventFile(folder, event, 1'800'000'000);
    ASSERT_EQ(created.Status, WriteStatus::Written);
    std::string text = Content(created.Path);
    const std::size_t at = text.find("RDATE;VALUE=DATE:20270915");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 25, "RDATE;VALUE=DATE:20270916");
    std::ofstream(created.Path, std::ios::binary) << text;
    const EventRecord record = Read().at(0);
    ASSERT_TRUE(record.DatesDifferFromRule);

    auto editor = Open(&record, record.Start, true);
    EXPECT_EQ(S(editor->NextDates->text()), "2027年9月16日、2028年10月3日、2029年9月22日");
    Ok(*editor);
    EXPECT_FALSE(editor->WrittenPath());
    EXPECT_EQ(Content(created.Path), text);

    editor = Open(&record, record.Start, true);
    Type(editor->NoteEdit, "订蛋糕");
    EXPECT_EQ(S(editor->NextDates->text()), "2027年9月15日、2028年10月3日、2029年9月22日");
    Ok(*editor);
    ASSERT_TRUE(editor->WrittenPath());
    EXPECT_NE(Unfolded(created.Path).find("RDATE;VALUE=DATE:20270915"), std::string::npos);
}

// A record fills the form; a read-only one shows why and cannot be written.
TEST_F(EventEditorTest, ARecordFillsTheFormAndReadOnlyOnesStayUnwritten) {
    Event event;
    event.Title = "结婚纪念日";
    event.Note = "第一次见面";
    event.Date = {false, 2015, 5, 20, false};
    event.Repetition = Repeat::YearlyGregorian;
    event.Remind = {true, 3, 20 * 60};
    event.Count = YearCount::Anniversary;
    ASSERT_EQ(CreateEventFile(folder, event, 1'800'000'000).Status, WriteStatus::Written);
    const std::vector<EventRecord> read = Read();
    ASSERT_EQ(read.size(), 1u);
    auto editor = Open(&read[0], *CalendarDay::OfDate(2027, 5, 20), true);
    EXPECT_EQ(S(editor->windowTitle()), "编辑提醒");
    EXPECT_EQ(editor->FormEvent(), event);
    EXPECT_EQ(S(editor->CalendarBox->currentText()), "公历");
    EXPECT_EQ(S(editor->MonthBox->currentText()), "5月");
    EXPECT_EQ(S(editor->DaysBeforeBox->text()), "3 天前");
    EXPECT_EQ(S(editor->NextDates->text()), "2028年5月20日、2029年5月20日、2030年5月20日");

    EventRecord readOnly = read[0];
    readOnly.ReadOnly = true;
    readOnly.ReadOnlyWhy = {"持续好几天的事件", "an event of several days"};
    auto viewer = Open(&readOnly, *CalendarDay::OfDate(2027, 5, 20), false);
    EXPECT_FALSE(viewer->ButtonBox->button(QDialogButtonBox::Ok)->isEnabled());
    EXPECT_EQ(S(viewer->ProblemLabel->text()),
              "这个提醒来自其他程序，Lunisol 改写它会丢失内容，只能查看：持续好几天的事件");
}

// A lunar birthday as Apple writes it, arrived by sync: the editor says that saving writes its
// rule as dates; saved, the file has them and no RSCALE rule, and gives the same days.
TEST_F(EventEditorTest, AnotherClientsLunarRuleSavedAsDatesAndSaysSo) {
    const std::string path = folder + "/apple.ics";
    QDir().mkpath(QString::fromStdString(folder));
    WriteFile(path, Input("lunar-birthday-from-apple.ics"));
    const std::vector<EventRecord> read = Read();
    ASSERT_EQ(read.size(), 1u);
    ASSERT_FALSE(read[0].ReadOnly) << read[0].ReadOnlyWhy.English;
    const std::vector<CalendarDay> days =
        read[0].Occurrences(*CalendarDay::OfDate(2026, 1, 1), *CalendarDay::OfDate(2100, 12, 31));
    auto editor = Open(&read[0], *CalendarDay::OfDate(2026, 9, 14), true);
    EXPECT_EQ(S(editor->ProblemLabel->text()), LunarRuleSavedAsDatesText());
    EXPECT_TRUE(editor->ButtonBox->button(QDialogButtonBox::Ok)->isEnabled());
    // Unchanged, OK leaves the file as the other client wrote it; an edit writes the dates.
    Ok(*editor);
    EXPECT_NE(Content(path).find("\nRRULE"), std::string::npos);
    editor = Open(&read[0], *CalendarDay::OfDate(2026, 9, 14), true);
    Type(editor->TitleEdit, "奶奶的生日");
    Ok(*editor);
    const std::string saved = Content(path);
    EXPECT_EQ(saved.find("\nRRULE"), std::string::npos) << saved;
    EXPECT_NE(saved.find("RDATE;VALUE=DATE:20270904"), std::string::npos) << saved;
    EXPECT_NE(saved.find("X-APPLE-TRAVEL-ADVISORY-BEHAVIOR:AUTOMATIC"), std::string::npos);
    const std::vector<EventRecord> again = Read();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(
        again[0].Occurrences(*CalendarDay::OfDate(2026, 1, 1), *CalendarDay::OfDate(2100, 12, 31)),
        days);
    EXPECT_FALSE(again[0].Rule);
}

// The file changed on disk after it was read: the user is asked; going back writes nothing,
// overwriting applies the edit to what is there now (the other writer's properties stay),
// discarding closes. A file gone meanwhile can be kept as a new event.
TEST_F(EventEditorTest, AFileChangedOrGoneMeanwhileIsNotWrittenOverSilently) {
    Event event;
    event.Title = "爷爷忌日";
    event.Date = {true, 1998, 3, 8, false};
    event.Repetition = Repeat::YearlyLunar;
    const WriteResult created = CreateEventFile(folder, event, 1'800'000'000);
    ASSERT_EQ(created.Status, WriteStatus::Written);
    const EventRecord record = Read().at(0);

    // Another client adds a property of its own.
    std::string other = Content(created.Path);
    other.insert(other.find("END:VEVENT"), "X-OTHER-CLIENT:kept\r\n");
    std::ofstream(created.Path, std::ios::binary) << other;

    auto editor = Open(&record, record.Start, true);
    editor->TitleEdit->setText(QStringLiteral("爷爷的忌日"));
    Answer("KeepEditing");
    Ok(*editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(Content(created.Path), other);

    Answer("Discard");
    Ok(*editor);
    EXPECT_EQ(editor->result(), QDialog::Rejected);
    EXPECT_FALSE(editor->WrittenPath());
    EXPECT_EQ(Content(created.Path), other);

    editor = Open(&record, record.Start, true);
    editor->TitleEdit->setText(QStringLiteral("爷爷的忌日"));
    Answer("Overwrite");
    Ok(*editor);
    ASSERT_EQ(editor->WrittenPath(), created.Path);
    const std::string now = Unfolded(created.Path);
    EXPECT_NE(now.find("SUMMARY:爷爷的忌日"), std::string::npos) << now;
    EXPECT_NE(now.find("X-OTHER-CLIENT:kept"), std::string::npos) << now;

    // Gone: kept as a new event in the folder.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(created.Path)));
    editor = Open(&record, record.Start, true);
    editor->TitleEdit->setText(QStringLiteral("爷爷忌日"));
    Answer("SaveAsNew");
    Ok(*editor);
    ASSERT_TRUE(editor->WrittenPath());
    EXPECT_NE(*editor->WrittenPath(), created.Path);
    const std::vector<EventRecord> read = Read();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].Model.Title, "爷爷忌日");
}

// In Gregorian mode a new event is a Gregorian date repeated every year; switching the date to
// the lunar calendar shows the same day and, until a repetition was picked, repeats it by it.
TEST_F(EventEditorTest, TheCalendarOfTheDateCarriesTheDefaultRepetition) {
    auto editor = Open(nullptr, *CalendarDay::OfDate(2027, 9, 15), false);
    EXPECT_EQ(S(editor->CalendarBox->currentText()), "公历");
    EXPECT_EQ(S(editor->RepeatBox->currentText()), "每年公历");
    EXPECT_EQ(S(editor->NextDates->text()), "2027年9月15日、2028年9月15日、2029年9月15日");
    Choose(editor->CalendarBox, "农历");
    EXPECT_EQ(S(editor->MonthBox->currentText()), "八月");
    EXPECT_EQ(S(editor->DayBox->currentText()), "十五");
    EXPECT_EQ(S(editor->RepeatBox->currentText()), "每年农历");
    Choose(editor->RepeatBox, "不重复");
    Choose(editor->CalendarBox, "公历");
    EXPECT_EQ(S(editor->RepeatBox->currentText()), "不重复");
    EXPECT_EQ(S(editor->MonthBox->currentText()), "9月");
    EXPECT_EQ(S(editor->NextDates->text()), "2027年9月15日");
}

// The system refuses the write: the reason shows and the dialog stays with what was typed.
TEST_F(EventEditorTest, AFailedWriteKeepsTheDialogOpen) {
    folder = "/dev/null/events"; // no folder can be made under a device
    auto editor = Open(nullptr, *CalendarDay::OfDate(2027, 9, 15), false);
    Type(editor->TitleEdit, "交房租");
    Ok(*editor);
    EXPECT_FALSE(editor->WrittenPath());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(
        S(editor->ProblemLabel->text()).starts_with("无法保存：无法建立文件夹：/dev/null/events（"))
        << S(editor->ProblemLabel->text());
    EXPECT_EQ(S(editor->TitleEdit->text()), "交房租");
}

// The problem's red reads on the dialog in a light and a dark palette.
TEST_F(EventEditorTest, TheProblemReadsInLightAndDark) {
    const QPalette saved = QApplication::palette();
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        if (dark)
            QApplication::setPalette(DarkPalette());
        auto editor = Open(nullptr, *CalendarDay::OfDate(2027, 9, 15), false);
        Ok(*editor);
        ASSERT_FALSE(editor->ProblemLabel->isHidden());
        const QColor ink = editor->ProblemLabel->palette().color(QPalette::WindowText);
        EXPECT_GE(ContrastRatio(ToTColor(ink), ToTColor(BackgroundBehind(editor->ProblemLabel))),
                  kReadableContrast);
        EXPECT_GT(ink.red(), ink.green() + 40) << "still red";
    }
    QApplication::setPalette(saved);
}

} // namespace
} // namespace lunisol::test
