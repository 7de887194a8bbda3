#include "app/events/EventDialogs.h"

#include "app/Guarded.h"
#include "app/events/EditEvent.h"
#include "app/events/EventBook.h"
#include "app/events/EventList.h"
#include "app/events/EventServices.h"
#include "app/events/ExportDialog.h"
#include "app/events/ImportFile.h"
#include "app/events/SkippedFiles.h"
#include "app/widgets/DisplayText.h"

#include <QMenu>

TEventDialogs::TEventDialogs(QWidget* window, const TEventServices& events, SelectedDay selectedDay,
                             LunarMode lunarMode)
    : QObject(window), FWindow(window), FEvents(events), FSelectedDay(std::move(selectedDay)),
      FLunarMode(std::move(lunarMode)) {}

// The menu holds copies of the day's events: the folder may be read again while it is open.
void TEventDialogs::ShowDayMenu(lunisol::CalendarDay day, QPoint where) {
    const TEventBook* book = FEvents.Book();
    auto* menu = new QMenu(FWindow);
    menu->setObjectName(QStringLiteral("DayMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* add = menu->addAction(QStringLiteral("添加提醒…"));
    add->setEnabled(book && !book->Folder().empty());
    connect(add, &QAction::triggered, this,
            Guarded([this, day] { EditOn(day, nullptr, FWindow); }));
    menu->setActiveAction(add); // Return takes it, also when the keyboard opened the menu
    if (book)
        for (const lunisol::events::EventRecord* record : book->EventsOn(day)) {
            QAction* edit =
                menu->addAction(QStringLiteral("编辑“%1”…").arg(Text(record->Model.Title)));
            connect(edit, &QAction::triggered, this,
                    Guarded([this, day, copy = *record] { EditOn(day, &copy, FWindow); }));
        }
    menu->popup(where);
}

void TEventDialogs::EditOn(lunisol::CalendarDay day, const lunisol::events::EventRecord* record,
                           QWidget* parent) {
    if (const TEventBook* book = FEvents.Book())
        EditEvent(parent, book->Folder(), record, day, FLunarMode());
}

// The events are read just after the first frame; the menu cannot be reached before.
void TEventDialogs::ShowList() {
    TEventBook* book = FEvents.Book();
    if (!book)
        return;
    if (!FList) {
        // A new event from the list starts on the window's selected day.
        const TEventList::EditFunction edit = [this](const lunisol::events::EventRecord* record) {
            EditOn(FSelectedDay(), record, FList);
        };
        FList = new TEventList(book, edit, FWindow);
    }
    FList->show();
    FList->raise();
    FList->activateWindow();
}

TEventList* TEventDialogs::List() const { return FList; }

void TEventDialogs::Import() {
    if (const TEventBook* book = FEvents.Book())
        ImportFromFile(FWindow, book->Folder());
}

void TEventDialogs::Export(lunisol::CalendarDay today) {
    if (const TEventBook* book = FEvents.Book())
        ExportToFile(
            FWindow, [book]() -> const lunisol::events::FolderContent& { return book->Content(); },
            today);
}

void TEventDialogs::TellSkippedFiles() {
    if (const TEventBook* book = FEvents.Book())
        ::TellSkippedFiles(FWindow, *book);
}
