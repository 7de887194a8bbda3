#include "app/events/EventBook.h"

#include "app/ExistingFolder.h"
#include "app/events/FolderReader.h"
#include "calendar/DateServices.h"
#include "calendar/HolidayFolders.h"

#include <QMetaObject>

#include <cmath>
#include <optional>
#include <utility>

using namespace lunisol::events;

TEventBook::TEventBook(QObject* parent)
    : TEventBook(EventFolderPath(lunisol::DataFolderEnvironment::FromProcess()), parent,
                 TReadGuard::DefaultFolder()) {}

TEventBook::TEventBook(std::string folder, QObject* parent, std::string guardFolder)
    : QObject(parent), FFolder(std::move(folder)) {
    FSettle.setSingleShot(true);
    FSettle.setInterval(200);
    connect(&FSettle, &QTimer::timeout, this, &TEventBook::Reload);
    connect(&FWatcher, &QFileSystemWatcher::directoryChanged, &FSettle,
            qOverload<>(&QTimer::start));
    if (FFolder.empty())
        return;
    FThread.setObjectName(QStringLiteral("EventFolder"));
    FReader = new TFolderReader(FFolder, std::move(guardFolder), &FAsked);
    FReader->moveToThread(&FThread);
    connect(&FThread, &QThread::finished, FReader, &QObject::deleteLater);
    connect(FReader, &TFolderReader::Done, this, &TEventBook::Take, Qt::QueuedConnection);
    FThread.start(QThread::LowPriority);
    Arm();
    Ask();
}

TEventBook::~TEventBook() {
    if (!FReader)
        return;
    // Between two files: the guard's note goes with the reading it ends.
    FReader->Stop();
    FThread.quit();
    FThread.wait();
}

const FolderContent& TEventBook::Content() const {
    static const FolderContent none;
    return FReading ? FReading->Content : none;
}

void TEventBook::Arm() {
    if (FFolder.empty())
        return;
    const QString watched = ExistingFolderFor(QString::fromStdString(FFolder));
    if (FWatcher.directories() == QStringList{watched})
        return;
    if (!FWatcher.directories().isEmpty())
        FWatcher.removePaths(FWatcher.directories());
    if (!watched.isEmpty())
        FWatcher.addPath(watched);
}

void TEventBook::Ask(const std::string& tryAgain) {
    if (!FReader)
        return;
    const std::optional<lunisol::CalendarDay> found =
        lunisol::CalendarDay::Of(std::floor(lunisol::CurrentDateTime()));
    if (!found)
        return; // a clock set outside the calendar: no day to read the folder around
    const lunisol::CalendarDay today = *found;
    const uint64_t number = ++FAsked;
    QMetaObject::invokeMethod(
        FReader,
        [reader = FReader, number, tryAgain, today] { reader->Read(number, tryAgain, today); },
        Qt::QueuedConnection);
}

void TEventBook::Take(uint64_t number, std::shared_ptr<TFolderReading> reading) {
    if (number < FAsked)
        return; // a newer reading is on its way
    FReading = std::move(reading);
    emit Changed();
}

void TEventBook::Reload() {
    Arm(); // the folder may have come or gone
    Ask();
}

std::vector<std::string> TEventBook::SkippedFiles() const {
    std::vector<std::string> skipped;
    for (const FileProblem& problem : Problems())
        if (problem.Skipped)
            skipped.push_back(problem.Path);
    return skipped;
}

void TEventBook::TryAgain(const std::string& path) { Ask(path); }

std::vector<lunisol::CalendarDay> TEventBook::DaysWithEvents(lunisol::CalendarDay first,
                                                             lunisol::CalendarDay last) const {
    return FReading ? FReading->Days.Days(first, last) : std::vector<lunisol::CalendarDay>{};
}

std::vector<const EventRecord*> TEventBook::EventsOn(lunisol::CalendarDay day) const {
    return FReading ? FReading->Days.On(day) : std::vector<const EventRecord*>{};
}
