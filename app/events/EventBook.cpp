#include "app/events/EventBook.h"

#include "app/ExistingFolder.h"
#include "calendar/HolidayFolders.h"

#include <algorithm>
#include <cstdio>
#include <utility>

using namespace lunisol::events;

TEventBook::TEventBook(QObject* parent)
    : TEventBook(EventFolderPath(lunisol::DataFolderEnvironment::FromProcess()), parent,
                 TReadGuard::DefaultFolder()) {}

TEventBook::TEventBook(std::string folder, QObject* parent, std::string guardFolder)
    : QObject(parent), FFolder(std::move(folder)), FGuard(std::move(guardFolder)) {
    FSettle.setSingleShot(true);
    FSettle.setInterval(200);
    connect(&FSettle, &QTimer::timeout, this, &TEventBook::Reload);
    connect(&FWatcher, &QFileSystemWatcher::directoryChanged, &FSettle, qOverload<>(&QTimer::start));
    Arm();
    Read();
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

void TEventBook::Read() {
    FHasRead = true;
    if (FFolder.empty())
        return;
    FContent = ReadEventFolder(FFolder, &FGuard);
    for (const FileProblem& problem : FProblemLog.NewProblems(FContent.Problems))
        std::fprintf(stderr, "lunisol: %s: %s\n", problem.Path.c_str(), problem.Why.c_str());
}

void TEventBook::Reload() {
    Arm(); // the folder may have come or gone
    Read();
    emit Changed();
}

std::vector<std::string> TEventBook::SkippedFiles() const {
    std::vector<std::string> skipped;
    for (const FileProblem& problem : FContent.Problems)
        if (problem.Skipped)
            skipped.push_back(problem.Path);
    return skipped;
}

void TEventBook::TryAgain(const std::string& path) {
    FGuard.TryAgain(path);
    Read();
    emit Changed();
}

std::vector<int32_t> TEventBook::DaysWithEvents(int32_t first, int32_t last) const {
    std::vector<int32_t> days;
    for (const EventRecord& event : FContent.Events)
        for (const int32_t day : event.Occurrences(first, last))
            days.push_back(day);
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

std::vector<const EventRecord*> TEventBook::EventsOn(int32_t day) const {
    std::vector<const EventRecord*> on;
    for (const EventRecord& event : FContent.Events)
        if (!event.Occurrences(day, day, 1).empty())
            on.push_back(&event);
    return on;
}
