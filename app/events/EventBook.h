#pragma once

#include "events/EventFolder.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <string>
#include <vector>

// The user's events as the window shows them: read from the events folder when made (after
// the first frame), and read again whenever the folder changes. The folder is watched, not its
// files, since a sync replaces a file by renaming another over it; a folder that does not exist
// yet is watched through the nearest one above it that does. A file that cannot be read is
// told once on standard error (again when it changes), and the rest reads.
class TEventBook : public QObject {
    Q_OBJECT

public:
    // The folder of XDG_DATA_HOME (or HOME) as the process has them; empty for none.
    // The guard's state folder likewise; a book made with a folder alone has no guard.
    explicit TEventBook(QObject* parent = nullptr);
    TEventBook(std::string folder, QObject* parent, std::string guardFolder = {});

    const std::string& Folder() const { return FFolder; }
    const std::vector<lunisol::events::EventRecord>& Events() const { return FContent.Events; }
    const std::vector<lunisol::events::FileProblem>& Problems() const { return FContent.Problems; }
    const lunisol::events::FolderContent& Content() const { return FContent; }
    // Whether the folder's first reading has ended: what it held at the start is known.
    bool HasRead() const { return FHasRead; }

    // The days of first..last (both included) on which some event falls, sorted, each once.
    std::vector<int32_t> DaysWithEvents(int32_t first, int32_t last) const;
    // The events that fall on `day`, in the folder's order.
    std::vector<const lunisol::events::EventRecord*> EventsOn(int32_t day) const;
    // The files skipped because the program ended while reading them before.
    std::vector<std::string> SkippedFiles() const;
    // Reads a skipped file again (the folder with it).
    void TryAgain(const std::string& path);

signals:
    void Changed(); // the folder was read again

private:
    void Arm();
    void Read();
    void Reload();

    std::string FFolder;
    lunisol::events::FolderContent FContent;
    bool FHasRead = false;
    lunisol::events::TProblemLog FProblemLog;
    lunisol::events::TReadGuard FGuard;
    QFileSystemWatcher FWatcher;
    QTimer FSettle; // one reading for a burst of changes
};
