#include "app/window/Unit1.h"

#include "app/Application.h"
#include "app/Guarded.h"
#include "app/events/EventBook.h"
#include "app/events/EventDialogs.h"
#include "app/events/EventServices.h"
#include "app/holidays/HolidayServices.h"
#include "app/tray/Tray.h"
#include "app/tray/TrayCheck.h"
#include "app/tray/TrayIcon.h"
#include "app/tray/TrayMenu.h"
#include "app/tray/TrayWindow.h"
#include "app/version/FileVersion.h"
#include "app/widgets/DisplayText.h"
#include "app/widgets/FirstFrame.h"
#include "app/window/FitText.h"
#include "app/window/FormLook.h"
#include "app/window/Lists.h"
#include "app/window/WindowClock.h"
#include "calendar/DateCn.h"
#include "calendar/DateServices.h"
#include "calendar/WeekStart.h"
#include "component/WeekColumn.h"
#include "texts/DayBanner.h"
#include "texts/HolidayTexts.h"
#include "texts/PanelTexts.h"
#include "texts/StepTexts.h"
#include "texts/TrayTexts.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QResizeEvent>
#include <QScreen>

#include <cmath>
#include <cstdlib>

using namespace lunisol;

namespace {

// The days that the user can select: those of the lunar tables.
constexpr int kFirstYear = kFirstLunarTableYear;
constexpr int kLastYear = kLastLunarTableYear;

QString Number(int64_t n) { return Text(IntegerText(n)); }

// A handler of the window, guarded.
auto Calls(TForm1* form, void (TForm1::*handler)()) {
    return Guarded([form, handler] { (form->*handler)(); });
}

bool Within(const QWidget* widget, const QWidget* ancestor) {
    return widget && (widget == ancestor || ancestor->isAncestorOf(widget));
}

} // namespace

TForm1::TForm1(QWidget* parent, TSettings* settings)
    : QWidget(parent), FSettings(settings ? settings : &FOwnSettings),
      FLocaleFirstWeekday(settings ? FirstWeekdayOfLocale() : 0) {
    // The form's font before its controls: they are laid out once, in it, and Qt's default
    // font is never loaded.
    setFont(FormFont(11));
    setupUi(this);
    DressForm(*this, this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The designed size is the smallest; a larger window gives the grid the room.
    setMinimumSize(kSmallest);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(kSmallest);
    WeekColumn1 = new TWeekColumn(CnCalendar1, this);
    WeekColumn1->setObjectName(QStringLiteral("WeekColumn1"));
    WeekColumn1->setFont(FormFont(11));
    WeekColumn1->hide();
    CnCalendar1->SetMinDate(MakeDate(kFirstYear, 1, 1));
    CnCalendar1->SetMaxDate(MakeDate(kLastYear, 12, 31));
    FHolidays = new THolidayServices(this);
    FClock = new TWindowClock(this);
    FEvents = new TEventServices(this);
    FEventDialogs = new TEventDialogs(
        this, *FEvents, [this] { return SelectedDay(); }, [this] { return rbNL->isChecked(); });
    CreateTrayMenu();
    ConnectHandlers();
    ApplySettings();
    FormCreate();
    AfterFirstFrame(this, Guarded([this] { FinishStart(); }));
    FClock->Start();
    FSizeSave.setSingleShot(true);
    FSizeSave.setInterval(500);
    connect(&FSizeSave, &QTimer::timeout, this,
            [this] { FSettings->SaveWindowSize(size(), kSmallest); });
}

TForm1::~TForm1() {
    // The application outlives the window: stop watching its focus before the controls go.
    disconnect(FFocusWatch);
}

// The menu's own items act on the window; its settings' items, once saved, too.
void TForm1::CreateTrayMenu() {
    TrayMenu1 =
        new TTrayMenu(this, *FSettings, FSettings->FirstWeekday.value_or(FLocaleFirstWeekday));
    pm1 = TrayMenu1->pm1;
    N1 = TrayMenu1->N1;
    N5 = TrayMenu1->N5;
    N2 = TrayMenu1->N2;
    N4 = TrayMenu1->N4;
    N3 = TrayMenu1->N3;
    connect(TrayMenu1, &TTrayMenu::FirstWeekdayChosen, this,
            [this](int day) { SetFirstWeekday(day); });
    connect(TrayMenu1, &TTrayMenu::WeekNumbersSwitched, this,
            [this](bool on) { ShowWeekNumbers(on); });
    connect(TrayMenu1, &TTrayMenu::WorkdayRemindersSwitched, FEvents,
            &TEventServices::SetWorkdayReminders);
    for (const auto& [item, handler] : {std::pair{N1, &TForm1::N1Click},
                                        {N5, &TForm1::N5Click},
                                        {N4, &TForm1::N4Click},
                                        {N3, &TForm1::N3Click},
                                        {TrayMenu1->NUpdateHolidays, &TForm1::NUpdateHolidaysClick},
                                        {TrayMenu1->NEventList, &TForm1::NEventListClick},
                                        {TrayMenu1->NImport, &TForm1::NImportClick},
                                        {TrayMenu1->NExport, &TForm1::NExportClick}})
        connect(item, &QAction::triggered, this, Calls(this, handler));
    connect(FHolidays, &THolidayServices::Updating, TrayMenu1->NUpdateHolidays,
            [item = TrayMenu1->NUpdateHolidays](bool running) { item->setEnabled(!running); });
}

// What the settings file holds, or the locale's week and the smallest window.
void TForm1::ApplySettings() {
    const int firstDay = FSettings->FirstWeekday.value_or(FLocaleFirstWeekday);
    CnCalendar1->SetStartOfWeek(firstDay);
    WeekColumn1->setVisible(FSettings->WeekNumbers);
    FitWeekColumn();
    if (QSize wanted = FSettings->WindowSize; wanted.isValid()) {
        // Never beyond the screen it opens on.
        if (const QScreen* shown = screen())
            wanted = wanted.boundedTo(shown->availableGeometry().size());
        resize(wanted.expandedTo(minimumSize()));
    }
    LayOutWindow();
}

void TForm1::SetFirstWeekday(int day) {
    CnCalendar1->SetStartOfWeek(day);
    WeekColumn1->Update();
}

void TForm1::ShowWeekNumbers(bool on) {
    WeekColumn1->setVisible(on);
    FitWeekColumn();
}

// The week column comes beside the grid's designed width, never out of it.
void TForm1::FitWeekColumn() {
    const int column = WeekColumn1->isHidden() ? 0 : WeekColumn1->sizeHint().width();
    setMinimumSize(kSmallest.width() + column, kSmallest.height());
    if (width() < minimumWidth())
        resize(minimumWidth(), height());
    LayOutWindow();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutWindow();
    // The user's (or the window manager's) sizes are remembered, not the program's own.
    if (event->spontaneous() && FStarted && !isMaximized() && !isFullScreen())
        FSizeSave.start();
}

void TForm1::LayOutWindow() { LayOutForm(*this, WeekColumn1, size()); }

// What the first frame does not show waits until just after it.
void TForm1::FinishStart() {
    if (FStarted || FEnding)
        return;
    FStarted = true;
    // The year list offers the years of the lunar tables. Filling an empty editable list
    // selects its first item, whose text would replace the year shown.
    const QString shown = ComboBox1->currentText();
    QStringList years;
    for (int year = kFirstYear; year <= kLastYear; ++year)
        years << Number(year);
    ComboBox1->addItems(years);
    ShowInList(ComboBox1, shown);
    StartTray();
    FHolidays->StartWatch();
    FHolidays->ShowProblems(FHolidayProblems);
    FHolidayProblems.clear();
    // The folder is read on the book's own thread; marks, hints and reminders follow it.
    FEvents->Start();
    connect(EventBook(), &TEventBook::Changed, this, Guarded([this] { EventsChanged(); }));
    connect(EventBook(), &TEventBook::Changed, FEventDialogs,
            Guarded([this] { FEventDialogs->TellSkippedFiles(); }), Qt::SingleShotConnection);
    FEvents->StartReminders(FSettings->WorkdayReminders,
                            [icon = FTrayIcon](const QString& summary, const QString& body) {
                                icon->ShowMessage(summary, body);
                            });
    connect(Notifier(), &TDesktopNotifier::DayAsked, this,
            Guarded([this](CalendarDay day) { ShowDay(day); }));
}

TEventBook* TForm1::EventBook() const { return FEvents->Book(); }
TReminderClock* TForm1::Reminders() const { return FEvents->Reminders(); }
TDesktopNotifier* TForm1::Notifier() const { return FEvents->Notifier(); }

void TForm1::ShowDay(CalendarDay day) {
    N1Click();
    activateWindow();
    if (day.Start() >= CnCalendar1->MinDate() && day.Start() <= CnCalendar1->MaxDate()) {
        CnCalendar1->SetSelectedDate(day.Start());
        CnCalendar1Change();
    }
}

// The marks of the grid, the selected day's hint and the tray's tooltip follow the folder.
void TForm1::EventsChanged() {
    ShowEventDays(true);
    CnCalendar1Change();
    if (FTrayIcon)
        FTrayIcon->SetToolTip(Text(TrayTip(FClock->Today())));
}

// The grid looks the marks up in the days of its month, renewed only when they may change.
void TForm1::ShowEventDays(bool eventsChanged) {
    if (!EventBook())
        return;
    const int month = CnCalendar1->Year() * 12 + CnCalendar1->Month();
    if (month == FEventMonth && !eventsChanged)
        return;
    FEventMonth = month;
    const CalendarDay first = SelectedDay() - (CnCalendar1->Day() - 1);
    CnCalendar1->SetEventDays(
        FEvents->DaysWithEvents(first, first + CnCalendar1->DaysInSelectedMonth() - 1));
}

void TForm1::ShowDayMenu(CalendarDay day, QPoint where) { FEventDialogs->ShowDayMenu(day, where); }

std::string TForm1::EventsHintOf(CalendarDay day) const { return FEvents->HintOf(day); }

std::string TForm1::TrayTip(CalendarDay today) const { return FEvents->TrayTipOf(today); }

// The grid keeps its selected date within its range, so it always falls on a day.
CalendarDay TForm1::SelectedDay() const {
    return CalendarDay::Of(CnCalendar1->SelectedDate()).value();
}

// New holiday rows: the marks of the grid and the day's lines follow at once.
void TForm1::HolidaysChanged() {
    CnCalendar1->update();
    CnCalendar1Change();
    FEvents->Replan(); // the make-up working days may have moved
}

void TForm1::NUpdateHolidaysClick() { FHolidays->Update(); }
void TForm1::NEventListClick() { FEventDialogs->ShowList(); }
TEventList* TForm1::EventList() const { return FEventDialogs->List(); }
void TForm1::NImportClick() { FEventDialogs->Import(); }
void TForm1::NExportClick() { FEventDialogs->Export(FClock->Today()); }

void TForm1::StartTray() {
    FTrayIcon = new TTrayIcon(this, pm1);
    RxTrayIcon1 = FTrayIcon->Icon();
    Tray1 = FTrayIcon->Tray();
    FTrayIcon->SetToolTip(Text(TrayTip(FClock->Today())));
    auto* rules =
        new TTrayWindow(FTrayIcon, this, N5,
                        {[this] { N1Click(); }, [this] { N5Click(); }, [this] { return FEnding; }});
    if (FStartHidden)
        rules->ShowLaterIfTrayMissing();
}

void TForm1::StartHidden() {
    FStartHidden = true;
    // What the first frame would have started.
    QTimer::singleShot(0, this, Guarded([this] { FinishStart(); }));
}

void TForm1::ConnectHandlers() {
    // A day's events come first in its hint: they are the user's own.
    CnCalendar1->SetDayHint([this](CalendarDay day) {
        const std::string events = EventsHintOf(day);
        const std::string hint = DayHint(day.Start());
        return DisplayForm(events.empty() ? hint : events + std::string(kHintBreak) + hint);
    });
    CnCalendar1->SetDayEvents([this](CalendarDay day) { return FEvents->SpokenOf(day); });
    connect(CnCalendar1, &TCnCalendar::OnChange, this, Calls(this, &TForm1::CnCalendar1Change));
    connect(FClock, &TWindowClock::DayChanged, this,
            Guarded([this](CalendarDay today) { ClockDayChanged(today); }));
    connect(FClock, &TWindowClock::Ticked, this, Calls(this, &TForm1::ClockTicked));
    connect(CnCalendar1, &TCnCalendar::DayMenuRequested, this,
            Guarded([this](CalendarDay day, QPoint where) { ShowDayMenu(day, where); }));
    for (const auto& [button, handler] : {std::pair{SpeedButton1, &TForm1::SpeedButton1Click},
                                          {SpeedButton2, &TForm1::SpeedButton2Click},
                                          {SpeedButton3, &TForm1::SpeedButton3Click},
                                          {SpeedButton4, &TForm1::SpeedButton4Click},
                                          {SpeedButton5, &TForm1::SpeedButton5Click}})
        connect(button, &QToolButton::clicked, this, Calls(this, handler));
    // The wheel and the page keys over the grid step as the buttons do.
    connect(CnCalendar1, &TCnCalendar::OnStep, this, Guarded([this](TCnCalendar::TStep step) {
                switch (step) {
                case TCnCalendar::TStep::PrevYear: SpeedButton1Click(); break;
                case TCnCalendar::TStep::PrevMonth: SpeedButton2Click(); break;
                case TCnCalendar::TStep::NextMonth: SpeedButton3Click(); break;
                case TCnCalendar::TStep::NextYear: SpeedButton4Click(); break;
                }
            }));
    // The lists react to the user's picks and typing only, never to the program's own
    // changes of their items and texts.
    for (const auto& [list, handler] : {std::pair{ComboBox1, &TForm1::ComboBox1Change},
                                        {ComboBox2, &TForm1::ComboBox2Change},
                                        {ComboBox4, &TForm1::ComboBox4Change}}) {
        connect(list, &QComboBox::activated, this, Calls(this, handler));
        connect(list->lineEdit(), &QLineEdit::textEdited, this, Calls(this, handler));
    }
    connect(ComboBox3, &QComboBox::activated, this, Calls(this, &TForm1::CnCalendar1Change));
    // The radio buttons are never switched by the program, so a switch is the user's.
    for (const auto& [button, handler] :
         {std::pair{rbGL, &TForm1::rbGLClick}, {rbNL, &TForm1::rbNLClick}})
        connect(button, &QRadioButton::toggled, this, Guarded([this, handler = handler](bool on) {
                    if (on)
                        (this->*handler)();
                }));
    // Leaving the year list means moving to another control of this window: a message box
    // or a menu taking the focus is no exit.
    FFocusWatch = connect(
        qApp, &QApplication::focusChanged, this, Guarded([this](QWidget* old, QWidget* now) {
            if (Within(old, ComboBox1) && now && now->window() == this && !Within(now, ComboBox1))
                ComboBox1Exit();
        }));
    connect(FHolidays, &THolidayServices::Changed, this, Calls(this, &TForm1::HolidaysChanged));
    connect(pnlNowTime, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pm1->popup(pnlNowTime->mapToGlobal(pos)); });
}

void TForm1::SetHint(std::string hint) {
    FHint = std::move(hint);
    CnCalendar1->setToolTip(DisplayForm(FHint));
}

void TForm1::SetFittingText(QAbstractButton* button, const QString& text) {
    button->setFont(FittingFont(font(), text, RadioTextWidth(button)));
    button->setText(text);
}

void TForm1::ClearHintAndFestivals() {
    SetHint({});
    pnl1->setCaption({});
}

// The year, month and day of the selected date in the lists: Gregorian numbers, or the lunar
// year with the lunar names (all empty for a date without lunar data).
void TForm1::ShowDateInLists() {
    const DateSerial d = CnCalendar1->SelectedDate();
    if (rbGL->isChecked()) {
        ShowInList(ComboBox1, Number(CnCalendar1->Year()));
        ShowInList(ComboBox2, Number(CnCalendar1->Month()));
        ShowInList(ComboBox4, Number(CnCalendar1->Day()));
    } else {
        const std::optional<LunarDate> lunar = LunarDateOf(d);
        ShowInList(ComboBox1, lunar ? Number(lunar->Year) : QString());
        ShowInList(ComboBox2, Text(lunar ? LunarMonthNameOf(*lunar) : std::string()));
        ShowInList(ComboBox4, Text(lunar ? LunarDayNameOf(*lunar) : std::string()));
    }
}

void TForm1::FormCreate() {
    FClock->ReadToday();
    SelectPresentMoment();
    setWindowTitle(QStringLiteral("Lunisol V") +
                   Text(GetFileVersionText(QCoreApplication::applicationFilePath().toStdString())));
}

// The present moment and its two-hour period; 子时 from 23:00 belongs to the next day.
void TForm1::SelectPresentMoment() {
    const DateSerial now = CurrentDateTime();
    CnCalendar1->SetSelectedDate(now);
    const int hour = SplitTime(now).Hour;
    ComboBox3->setCurrentIndex(PeriodOfHour(hour));
    // The next day only where the tables reach it (23:00 on the last day of the tables stays
    // there).
    if (PeriodOpensNextDay(hour) && std::trunc(now) + 1 <= CnCalendar1->MaxDate())
        CnCalendar1->SetSelectedDate(now + 1);
    CnCalendar1Change();
}

std::string TForm1::DayHint(DateSerial d, std::string* festivals) {
    std::string hint = TermNoteHint(LunarMonthOfDate(d));
    std::string caption;
    AddFestivals(d, hint, caption);
    AddHoliday(d, hint, caption);
    const CivilDate date = SplitDate(d);
    if (const std::string terms = TermMomentsLine(date.Year, date.Month); !terms.empty())
        hint += std::string(kHintBreak) + terms;
    if (festivals)
        *festivals = std::move(caption);
    return hint;
}

void TForm1::CnCalendar1Change() {
    ClearHintAndFestivals();
    const DateSerial d = CnCalendar1->SelectedDate();
    // After 23:00 the present's 子时 is the next day's: the hint, the pillar line and the
    // selected cell say so, while the today mark and the clock show the Gregorian today.
    const int period = std::max(ComboBox3->currentIndex(), 0);
    FNextDayNoteShown = ShowsNextDaysFirstPeriod(CurrentDateTime(), d, period);
    const std::string nextDayNote = FNextDayNoteShown ? std::string(kNextDayPeriodNote) : "";
    std::string hint = TermNoteHint(LunarMonthOfDate(d));
    if (FNextDayNoteShown)
        hint = nextDayNote + std::string(kHintBreak) + hint;
    SetHint(hint);

    ShowDateInLists();
    SetFittingText(rbGL, Text(GregorianDateLine(CnCalendar1->Year(), CnCalendar1->Month(),
                                                CnCalendar1->Day())));
    SetFittingText(rbNL, Text(LunarDateLine(d, CnCalendar1->cnYear(), CnCalendar1->cnMonth(),
                                            CnCalendar1->cnDay())));

    pnlGanZi->setCaption(Text(PeriodGanZiLine(d, period, nextDayNote)));
    CnCalendar1->SetSelectionNote(nextDayNote);
    CnCalendar1->RefreshLayout();
    ShowClock();

    ShowEventDays(false);
    std::string festivals;
    std::string dayHint = DayHint(d, &festivals);
    if (const std::string events = EventsHintOf(SelectedDay()); !events.empty())
        dayHint = events + std::string(kHintBreak) + dayHint;
    SetHint(FNextDayNoteShown ? nextDayNote + std::string(kHintBreak) + dayHint : dayHint);
    // An ordinary day counts the days to what comes: the day's own, not today's, as the panel
    // tells of the selected day.
    if (const auto day = CalendarDay::Of(d); day && festivals == kDefaultBanner)
        festivals = DayBanner(*day, FEvents->NextEventFrom(*day));
    pnl1->setCaption(Text(festivals));
    if (!WeekColumn1->isHidden())
        WeekColumn1->Update();
}

void TForm1::ShowClock() {
    pnlNowTime->setCaption(Text("现在时间: " + DateTimeText(CurrentDateTime())));
}

void TForm1::ClockTick() { FClock->Tick(); }

// A new day moves the grid's today mark and the tray icon's hint.
void TForm1::ClockDayChanged(CalendarDay today) {
    CnCalendar1->update();
    if (FTrayIcon)
        FTrayIcon->SetToolTip(Text(TrayTip(today)));
}

void TForm1::ClockTicked() {
    ShowClock();
    // The note on the next day's 子时 holds from 23:00 to midnight.
    if (ShowsNextDaysFirstPeriod(CurrentDateTime(), CnCalendar1->SelectedDate(),
                                 std::max(ComboBox3->currentIndex(), 0)) != FNextDayNoteShown)
        CnCalendar1Change();
}

void TForm1::rbGLClick() {
    if (!rbGL->isChecked())
        return;
    ClearHintAndFestivals();
    std::vector<std::string> months;
    for (int i = 1; i <= 12; ++i)
        months.push_back(IntegerText(i));
    FillList(ComboBox2, months);
    std::vector<std::string> days;
    const int32_t length =
        CnCalendar1->DaysInGregorianMonth(CnCalendar1->Year(), CnCalendar1->Month());
    for (int i = 1; i <= length; ++i)
        days.push_back(IntegerText(i));
    RefillList(ComboBox4, days);
    ShowDateInLists();
}

void TForm1::rbNLClick() {
    if (!rbNL->isChecked())
        return;
    ClearHintAndFestivals();
    // A leap month in the list turns into the regular month of the same number.
    const QString monthText = ComboBox2->currentText();
    if (monthText.startsWith(Text(std::string(LeapText)))) {
        ComboBox2->setEditText(monthText.mid(1, 1) + Text(std::string(MonthText)));
        CnCalendar1->SetcnMonth(std::abs(CnCalendar1->cnMonth()));
    }
    SetHint(TermNoteHint(LunarMonthOfDate(CnCalendar1->SelectedDate())));
    FillLunarLists();
}

// The lunar lists of the selected date's lunar year and month, with its texts.
void TForm1::FillLunarLists() {
    const DateSerial d = CnCalendar1->SelectedDate();
    const std::optional<LunarDate> lunar = LunarDateOf(d);
    const int32_t ly = lunar ? lunar->Year : LunarYearOfDate(d);
    const int32_t lm = lunar ? SignedMonth(*lunar) : 0;
    FillList(ComboBox2, LunarMonthItems(ly));
    // Without lunar data for the date (month 0) there is no lunar month to list days of.
    const int32_t days = lm == 0  ? 0
                         : lm < 0 ? lunisol::LeapMonthDays(ly)
                                  : lunisol::LunarMonthDays(ly, lm);
    RefillList(ComboBox4, LunarDayItems(days));
    ShowDateInLists();
}

void TForm1::ComboBox1Change() {
    const int32_t year = ParseInteger(ComboBox1->currentText().toStdString());
    if (year < kFirstYear || year > kLastYear)
        return;
    rbNLClick();
    if (rbGL->isChecked())
        CnCalendar1->SetYear(year);
    else
        CnCalendar1->SetcnYear(year);
}

void TForm1::ComboBox1Exit() { ComboBox1Change(); }

void TForm1::ComboBox2Change() {
    if (rbGL->isChecked()) {
        CnCalendar1->SetMonth(SelectedIndex(ComboBox2) + 1);
        return;
    }
    if (const int32_t month = LunarMonthOfItem(ComboBox2->currentText().toStdString()))
        CnCalendar1->SetcnMonth(month);
}

void TForm1::ComboBox4Change() {
    const int32_t day = SelectedIndex(ComboBox4) + 1;
    if (rbGL->isChecked())
        CnCalendar1->SetDay(day);
    else
        CnCalendar1->SetcnDay(day);
}

// The step buttons stop where the year list shows the first or the last year. In lunar mode
// they step through the lunar calendar, leap months included, and the hint says where a
// month lacked the day; the lunar lists follow every step.
void TForm1::StepWhenInTables(bool forward, bool year) {
    const int32_t shown = ParseInteger(ComboBox1->currentText().toStdString());
    if (forward ? shown >= kLastYear : shown <= kFirstYear)
        return;
    const int step = forward ? 1 : -1;
    if (rbGL->isChecked()) {
        if (year)
            forward ? CnCalendar1->ShowNextYear() : CnCalendar1->ShowPrevYear();
        else
            CnCalendar1->ShiftMonth(step);
        rbNLClick();
    } else {
        const std::optional<LunarStep> taken =
            year ? CnCalendar1->StepLunarYear(step) : CnCalendar1->StepLunarMonth(step);
        if (!taken)
            return;
        FillLunarLists();
        if (const std::string note = LunarStepNote(*taken); !note.empty())
            SetHint(FHint + std::string(kHintBreak) + note);
    }
    // A screen reader on a step button says the month reached: the description of the
    // focused control is read again when it changes.
    const QString reached = rbGL->isChecked()
                                ? Number(CnCalendar1->Year()) + QStringLiteral("年") +
                                      Number(CnCalendar1->Month()) + QStringLiteral("月")
                                : QStringLiteral("农历") + ComboBox1->currentText() +
                                      QStringLiteral("年") + ComboBox2->currentText();
    for (QToolButton* button : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4})
        button->setAccessibleDescription(reached);
}

void TForm1::SpeedButton1Click() { StepWhenInTables(false, true); }
void TForm1::SpeedButton2Click() { StepWhenInTables(false, false); }
void TForm1::SpeedButton3Click() { StepWhenInTables(true, false); }
void TForm1::SpeedButton4Click() { StepWhenInTables(true, true); }

void TForm1::SpeedButton5Click() { SelectPresentMoment(); }

void TForm1::N1Click() {
    show();
    raise();
}

void TForm1::N5Click() { hide(); }

void TForm1::N4Click() {
    const std::string version =
        GetFileVersionText(QCoreApplication::applicationFilePath().toStdString());
    QMessageBox box(QMessageBox::Information, InformationCaption(), DisplayForm(AboutText(version)),
                    QMessageBox::Ok, this);
    box.exec();
}

void TForm1::N3Click() {
    // The tray icon counts as a window of the application: remove it, then end.
    FEnding = true;
    if (FSizeSave.isActive()) {
        FSizeSave.stop();
        FSettings->SaveWindowSize(size(), kSmallest);
    }
    if (Tray1)
        Tray1->End();
    QCoreApplication::exit(0);
}

bool TForm1::FormCloseQuery() {
    // Without a notification area a hidden window could never come back, and the end of the
    // session must not be held up: then the window closes and the program ends.
    if (qApp->isSavingSession() || !TrayAvailable())
        return true;
    hide();
    return false;
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery()) {
        event->accept();
        N3Click();
    } else {
        event->ignore();
    }
}

std::string TForm1::GetFileVersionText(const std::string& FileName) {
    return lunisol::GetFileVersionText(FileName);
}
