#include "app/events/EventEditor.h"

#include "app/widgets/DisplayText.h"
#include "app/widgets/ReadableColours.h"
#include "calendar/DateCn.h"
#include "calendar/DateServices.h"
#include "calendar/LunarYears.h"
#include "texts/EditorTexts.h"
#include "texts/PanelTexts.h"

#include <QListWidgetItem>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>
#include <QStyle>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <utility>

using namespace lunisol;
using namespace lunisol::events;

namespace {

// A SkipBox item's data: the rule, and 10 more for «闰月和本月都过».
int SkipCode(Skip rule, bool both) { return static_cast<int>(rule) + (both ? 10 : 0); }

EventDate DateOfDay(CalendarDay day, bool lunar) {
    if (const std::optional<LunarDate> l = lunar ? LunarDateOf(day) : std::nullopt)
        return {true, l->Year, l->Month, l->Day, l->IsLeap};
    const CivilDate c = day.Date();
    return {false, c.Year, c.Month, c.Day, false};
}

} // namespace

TEventEditor::TEventEditor(std::string folder, const EventRecord* record, CalendarDay day,
                           bool lunar, QWidget* parent)
    : QDialog(parent), FFolder(std::move(folder)) {
    setupUi(this);
    MakeColoursReadable(this);
    ProblemLabel->hide();
    ButtonBox->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    ButtonBox->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    // A note of three lines in view; the preview's three dates on one line.
    const QFontMetrics metrics(NoteEdit->font());
    NoteEdit->setFixedHeight(3 * metrics.lineSpacing() + 2 * NoteEdit->frameWidth() +
                             2 * static_cast<int>(NoteEdit->document()->documentMargin()) + 2);
    NextDates->setMinimumWidth(
        QFontMetrics(NextDates->font())
            .horizontalAdvance(QStringLiteral("2029年12月22日、2030年12月22日、2031年12月22日")));
    FillMonthDays();
    Event event;
    if (record) {
        FRecord = *record;
        event = record->Model;
        setWindowTitle(QStringLiteral("编辑提醒"));
    } else {
        event.Date = DateOfDay(day, lunar);
        event.Repetition = event.Date.Lunar ? Repeat::YearlyLunar : Repeat::YearlyGregorian;
        event.Remind.On = true;
        setWindowTitle(QStringLiteral("添加提醒"));
    }
    Fill(event);
    FRepeatChosen = record != nullptr;

    connect(TitleEdit, &QLineEdit::textChanged, this, [this] { RuleChanged(); });
    // Any edit: the preview turns from the file's days to those OK writes.
    connect(NoteEdit, &QPlainTextEdit::textChanged, this, [this] { RuleChanged(); });
    connect(DaysBeforeBox, &QSpinBox::valueChanged, this, [this] { RuleChanged(); });
    connect(TimeEdit, &QTimeEdit::timeChanged, this, [this] { RuleChanged(); });
    connect(CountBox, &QComboBox::currentIndexChanged, this, [this] { RuleChanged(); });
    connect(CalendarBox, &QComboBox::activated, this, [this] { CalendarChanged(); });
    connect(YearBox, &QSpinBox::valueChanged, this, [this] {
        if (FFilling)
            return;
        FillMonths();
        RuleChanged();
    });
    connect(MonthBox, &QComboBox::currentIndexChanged, this, [this] {
        if (!FFilling)
            RuleChanged();
    });
    connect(DayBox, &QComboBox::currentIndexChanged, this, [this] {
        if (!FFilling)
            RuleChanged();
    });
    connect(RepeatBox, &QComboBox::activated, this, [this] {
        FRepeatChosen = true;
        // A monthly repetition starts from the date's own lunar day.
        if (RepeatBox->currentIndex() == static_cast<int>(Repeat::MonthlyLunar) &&
            FormEvent().MonthDays.empty()) {
            const EventDate date = FormEvent().Date;
            const auto day = DayOfEventDate(date);
            const std::optional<LunarDate> lunar = day ? LunarDateOf(*day) : std::nullopt;
            const int32_t lunarDay = IsMissingThirtieth(date) ? 30 : lunar ? lunar->Day : 0;
            if (lunarDay > 0)
                MonthDaysList->item(lunarDay - 1)->setCheckState(Qt::Checked);
        }
        RuleChanged();
    });
    connect(MonthDaysList, &QListWidget::itemChanged, this, [this] {
        if (!FFilling)
            RuleChanged();
    });
    connect(SkipBox, &QComboBox::activated, this, [this] { RuleChanged(); });
    connect(RemindCheck, &QCheckBox::toggled, this, [this] { RuleChanged(); });
    connect(ButtonBox, &QDialogButtonBox::accepted, this, &TEventEditor::accept);
    connect(ButtonBox, &QDialogButtonBox::rejected, this, &TEventEditor::reject);

    if (FRecord && FRecord->ReadOnly) {
        ButtonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
        ShowProblem(Text(ReadOnlyText(FRecord->ReadOnlyWhy.Text)));
    }
    TitleEdit->setFocus();
}

// The thirty lunar days, each a checkable item: Space checks the current one.
void TEventEditor::FillMonthDays() {
    for (const std::string& name : LunarDayItems(30)) {
        auto* item = new QListWidgetItem(Text(name), MonthDaysList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Five rows of six: every day in view without scrolling (no scroll bar takes a column).
    const QSize item = MonthDaysList->sizeHintForIndex(MonthDaysList->model()->index(29, 0));
    const QSize cell(item.width() + 12, item.height() + 4);
    MonthDaysList->setGridSize(cell);
    MonthDaysList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = 2 * MonthDaysList->frameWidth();
    MonthDaysList->setMinimumWidth(6 * cell.width() + frame + cell.width() / 2);
    MonthDaysList->setFixedHeight(5 * cell.height() + frame + 4);
    // Every day is in view: no step of a scroll by rows may hide the first one.
    MonthDaysList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void TEventEditor::Fill(const Event& e) {
    FFilling = true;
    TitleEdit->setText(Text(e.Title));
    NoteEdit->setPlainText(Text(e.Note));
    ShowDate(e.Date);
    RepeatBox->setCurrentIndex(static_cast<int>(e.Repetition));
    for (const int32_t day : e.MonthDays)
        if (day >= 1 && day <= 30)
            MonthDaysList->item(day - 1)->setCheckState(Qt::Checked);
    FSkip = e.SkipRule;
    FBoth = e.LeapAndRegular;
    RemindCheck->setChecked(e.Remind.On);
    DaysBeforeBox->setValue(e.Remind.DaysBefore);
    TimeEdit->setTime(QTime(e.Remind.Minute / 60, e.Remind.Minute % 60));
    CountBox->setCurrentIndex(static_cast<int>(e.Count));
    FFilling = false;
    RuleChanged();
}

void TEventEditor::ShowDate(const EventDate& date) {
    const bool filling = std::exchange(FFilling, true);
    CalendarBox->setCurrentIndex(date.Lunar ? 1 : 0);
    FShowsLunar = date.Lunar;
    YearBox->setValue(date.Year);
    MonthBox->clear();
    FillMonths();
    MonthBox->setCurrentIndex(MonthBox->findData(date.Leap ? -date.Month : date.Month));
    FillDays();
    DayBox->setCurrentIndex(date.Day - 1);
    FFilling = filling;
}

// The months of the year shown; a leap month that the year lacks stays listed while it is
// chosen, so that what the user picked is kept and refused with the reason.
void TEventEditor::FillMonths() {
    const bool filling = std::exchange(FFilling, true);
    const int chosen = MonthBox->currentIndex() < 0 ? 1 : MonthBox->currentData().toInt();
    MonthBox->clear();
    if (!FShowsLunar) {
        for (int month = 1; month <= 12; ++month)
            MonthBox->addItem(QString::number(month) + QStringLiteral("月"), month);
    } else {
        const int32_t leap = LeapMonthOf(YearBox->value());
        for (int month = 1; month <= 12; ++month) {
            const QString name =
                Text(std::string(LunarMonthNames[month - 1]) + std::string(MonthText));
            MonthBox->addItem(name, month);
            if (month == leap || -chosen == month)
                MonthBox->addItem(Text(std::string(LeapText)) + name, -month);
        }
    }
    const int index = MonthBox->findData(chosen);
    MonthBox->setCurrentIndex(index >= 0 ? index : MonthBox->findData(std::abs(chosen)));
    FFilling = filling;
}

// Every day a month of the calendar can have: a day the chosen month lacks is refused with
// the reason rather than silently moved.
void TEventEditor::FillDays() {
    const bool filling = std::exchange(FFilling, true);
    const int chosen = DayBox->currentIndex();
    DayBox->clear();
    if (FShowsLunar) {
        for (const std::string& name : LunarDayItems(30))
            DayBox->addItem(Text(name));
    } else {
        for (int day = 1; day <= 31; ++day)
            DayBox->addItem(QString::number(day) + QStringLiteral("日"));
    }
    DayBox->setCurrentIndex(std::clamp(chosen, 0, DayBox->count() - 1));
    FFilling = filling;
}

// The same day in the other calendar, where the date shown exists; otherwise its numbers.
void TEventEditor::CalendarChanged() {
    const bool lunar = CalendarBox->currentIndex() == 1;
    if (lunar == FShowsLunar)
        return;
    const EventDate shown = FormEvent().Date;
    EventDate date = shown;
    if (const auto day = DayOfEventDate(shown))
        date = DateOfDay(*day, lunar);
    date.Lunar = lunar;
    date.Leap = date.Leap && lunar;
    date.Day = std::min(date.Day, lunar ? 30 : 31);
    ShowDate(date);
    // Until the user picks a repetition, a yearly one follows the calendar of the date.
    if (!FRepeatChosen && RepeatBox->currentIndex() != static_cast<int>(Repeat::None) &&
        RepeatBox->currentIndex() != static_cast<int>(Repeat::MonthlyLunar))
        RepeatBox->setCurrentIndex(
            static_cast<int>(lunar ? Repeat::YearlyLunar : Repeat::YearlyGregorian));
    RuleChanged();
}

Event TEventEditor::FormEvent() const {
    Event e;
    e.Title = TitleEdit->text().toStdString();
    e.Note = NoteEdit->toPlainText().toStdString();
    const int month = MonthBox->currentData().toInt();
    e.Date = {FShowsLunar, YearBox->value(), std::abs(month), DayBox->currentIndex() + 1,
              month < 0};
    e.Repetition = static_cast<Repeat>(std::max(RepeatBox->currentIndex(), 0));
    e.SkipRule = FSkip;
    if (e.Repetition == Repeat::MonthlyLunar)
        for (int i = 0; i < MonthDaysList->count(); ++i)
            if (MonthDaysList->item(i)->checkState() == Qt::Checked)
                e.MonthDays.push_back(i + 1);
    if (SkipBox->count() > 0 && SkipBox->currentIndex() >= 0) {
        const int code = SkipBox->currentData().toInt();
        e.SkipRule = static_cast<Skip>(code % 10);
        e.LeapAndRegular = code >= 10;
    }
    e.Remind.On = RemindCheck->isChecked();
    e.Remind.DaysBefore = DaysBeforeBox->value();
    e.Remind.Minute = TimeEdit->time().hour() * 60 + TimeEdit->time().minute();
    e.Count = static_cast<YearCount>(std::max(CountBox->currentIndex(), 0));
    return e;
}

// What depends on the rule follows each change: the rows that matter, the choices for a date
// some years lack, the next dates and what cannot be.
void TEventEditor::RuleChanged() {
    if (FFilling)
        return;
    const bool filling = std::exchange(FFilling, true);
    Event e = FormEvent();
    const bool monthly = e.Repetition == Repeat::MonthlyLunar;
    const std::vector<SkipChoice> choices = SkipChoices(e);
    QStringList texts;
    for (const SkipChoice& choice : choices)
        texts << Text(choice.Text);
    QStringList shown;
    for (int i = 0; i < SkipBox->count(); ++i)
        shown << SkipBox->itemText(i);
    if (texts != shown) {
        const int kept =
            SkipBox->currentIndex() >= 0 ? SkipBox->currentData().toInt() : SkipCode(FSkip, FBoth);
        SkipBox->clear();
        for (const SkipChoice& choice : choices)
            SkipBox->addItem(Text(choice.Text), SkipCode(choice.Rule, choice.LeapAndRegular));
        const int index = SkipBox->findData(kept);
        SkipBox->setCurrentIndex(index >= 0 ? index : 0);
    }
    const auto rows = [this] {
        return std::pair(!MonthDaysList->isHidden(), !SkipBox->isHidden());
    };
    const auto before = rows();
    Fields->setRowVisible(MonthDaysList, monthly);
    Fields->setRowVisible(SkipBox, !choices.empty());
    DaysBeforeBox->setEnabled(e.Remind.On);
    TimeEdit->setEnabled(e.Remind.On);
    CountBox->setEnabled(e.Repetition == Repeat::YearlyLunar ||
                         e.Repetition == Repeat::YearlyGregorian);
    FFilling = filling;

    e = FormEvent();
    // As read, the event keeps the days its file has (another client may have moved one); an
    // edit writes the rule's days.
    const CalendarDay today = *CalendarDay::Of(Today());
    NextDates->setText(Text(FRecord && (FRecord->ReadOnly || SameEvent(FRecord->Model, e))
                                ? NextDatesText(*FRecord, today)
                                : NextDatesText(e, today)));
    // A date that cannot be shows at once; the rest once OK was pressed.
    const auto problem = Validate(e);
    if (FRecord && FRecord->ReadOnly)
        ShowProblem(Text(ReadOnlyText(FRecord->ReadOnlyWhy.Text)));
    else if (problem && (FTried || !FirstDayOfEvent(e)))
        ShowProblem(Text(problem->Text));
    else if (FRecord && FRecord->Rule) // a synced file as another client wrote it
        ShowProblem(Text(LunarRuleSavedAsDatesText()));
    else
        ShowProblem({});
    // A row that came or went: the dialog takes the height its rows need.
    if (rows() != before && isVisible())
        resize(width(), sizeHint().height());
}

void TEventEditor::ShowProblem(const QString& text) {
    ProblemLabel->setText(text);
    ProblemLabel->setVisible(!text.isEmpty());
}

void TEventEditor::accept() {
    FTried = true;
    const Event e = FormEvent();
    if (const auto problem = Validate(e)) {
        ShowProblem(Text(problem->Text));
        // The title's problem (the rest valid with any title): the cursor goes there.
        Event titled = e;
        titled.Title = "-";
        if (!Validate(titled))
            TitleEdit->setFocus();
        return;
    }
    Save(false);
}

void TEventEditor::Save(bool force) {
    const std::time_t now = std::time(nullptr);
    const Event e = FormEvent();
    // Nothing changed: the file stays as it is (no new DTSTAMP for a sync to send again). One
    // deleted meanwhile goes the way of any save: the user chooses whether to keep it.
    std::error_code error;
    if (FRecord && SameEvent(FRecord->Model, e) && std::filesystem::exists(FRecord->Path, error)) {
        QDialog::accept();
        return;
    }
    Saved(FRecord ? SaveEventFile(*FRecord, e, now, force) : CreateEventFile(FFolder, e, now));
}

void TEventEditor::Saved(const WriteResult& result) {
    switch (result.Status) {
    case WriteStatus::Written:
        FWritten = result.Path;
        QDialog::accept();
        return;
    case WriteStatus::ChangedOnDisk:
    case WriteStatus::Gone:
        switch (Ask(result.Status)) {
        case TChoice::Overwrite: Save(true); return;
        case TChoice::SaveAsNew:
            FRecord.reset();
            Save(false);
            return;
        case TChoice::Discard: reject(); return;
        case TChoice::KeepEditing: return;
        }
        return;
    case WriteStatus::ReadOnly: ShowProblem(Text(ReadOnlyText(result.Why))); return;
    case WriteStatus::Invalid:
        if (const auto problem = Validate(FormEvent()))
            ShowProblem(Text(problem->Text));
        return;
    case WriteStatus::Failed: ShowProblem(Text(WriteFailedText(result))); return;
    }
}

TEventEditor::TChoice TEventEditor::Ask(WriteStatus status) {
    const bool changed = status == WriteStatus::ChangedOnDisk;
    QMessageBox box(QMessageBox::Warning, windowTitle(),
                    Message(changed ? lunisol::Tr("This event was changed elsewhere (perhaps by a "
                                                  "sync or another program).\nOverwrite the "
                                                  "changes made elsewhere with yours?")
                                    : lunisol::Tr("The file of this event was deleted elsewhere "
                                                  "(perhaps by a sync or another program).\nSave "
                                                  "what you filled in as a new event?")),
                    QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("SaveConflict"));
    const auto add = [&box](const QString& text, QMessageBox::ButtonRole role, const char* name) {
        QPushButton* button = box.addButton(text, role);
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };
    QPushButton* first =
        changed ? add(QStringLiteral("用我的覆盖"), QMessageBox::AcceptRole, "Overwrite")
                : add(QStringLiteral("另存为新提醒"), QMessageBox::AcceptRole, "SaveAsNew");
    QPushButton* discard = add(changed ? QStringLiteral("放弃我的修改") : QStringLiteral("放弃"),
                               QMessageBox::DestructiveRole, "Discard");
    QPushButton* back = add(QStringLiteral("返回编辑"), QMessageBox::RejectRole, "KeepEditing");
    box.setDefaultButton(back);
    box.setEscapeButton(back);
    box.exec();
    if (box.clickedButton() == first)
        return changed ? TChoice::Overwrite : TChoice::SaveAsNew;
    if (box.clickedButton() == discard)
        return TChoice::Discard;
    return TChoice::KeepEditing;
}
