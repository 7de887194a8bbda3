#pragma once

#include "calendar/CalendarDay.h"
#include "events/EventFolder.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TFolderReading;
class TFolderReader;

// The user's events as the window shows them: read from the events folder when made (after
// the first frame), and read again whenever the folder changes. The folder is watched, not its
// files, since a sync replaces a file by renaming another over it; a folder that does not exist
// yet is watched through the nearest one above it that does. A file that cannot be read is
// told once on standard error (again when it changes), and the rest reads.
//
// The folder is read on a thread of its own, and each reading after the first parses only the
// files that changed: until a reading comes the book is empty, and each one comes with
// Changed, on the window's thread. A reading that ends after a newer change was seen is left
// out for the one that follows it. What the book gives (events, problems, the events of a day)
// stays as it is until the next Changed.
class TEventBook : public QObject {
    Q_OBJECT

public:
    // The folder of XDG_DATA_HOME (or HOME) as the process has them; empty for none.
    // The guard's state folder likewise; a book made with a folder alone has no guard.
    explicit TEventBook(QObject* parent = nullptr);
    TEventBook(std::string folder, QObject* parent, std::string guardFolder = {});
    ~TEventBook() override;

    const std::string& Folder() const { return FFolder; }
    const std::vector<lunisol::events::EventRecord>& Events() const { return Content().Events; }
    const std::vector<lunisol::events::FileProblem>& Problems() const { return Content().Problems; }
    const lunisol::events::FolderContent& Content() const;
    // Whether a reading has come yet (always, for a book without a folder).
    bool HasRead() const { return FReading != nullptr || FReader == nullptr; }

    // The days of first..last (both included) on which some event falls, sorted, each once.
    std::vector<lunisol::CalendarDay> DaysWithEvents(lunisol::CalendarDay first,
                                                     lunisol::CalendarDay last) const;
    // The events that fall on `day`, in the folder's order.
    std::vector<const lunisol::events::EventRecord*> EventsOn(lunisol::CalendarDay day) const;
    // The files skipped because the program ended while reading them before.
    std::vector<std::string> SkippedFiles() const;
    // Reads a skipped file again (the folder with it); Changed follows.
    void TryAgain(const std::string& path);

signals:
    void Changed(); // the folder was read again

private:
    void Arm();
    void Ask(const std::string& tryAgain = {});
    void Take(uint64_t number, std::shared_ptr<TFolderReading> reading);
    void Reload();

    std::string FFolder;
    std::shared_ptr<TFolderReading> FReading;
    std::atomic<uint64_t> FAsked = 0;
    QThread FThread;
    TFolderReader* FReader = nullptr; // lives on FThread
    QFileSystemWatcher FWatcher;
    QTimer FSettle; // one reading for a burst of changes
};
