#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

// Keeps the installed holidays in step with the data folders while the window runs: a user who
// adds a file, or an update (from the tray or from `lunisol --update-holidays` beside the
// window) that renames a new file into place, is seen within a moment, without a restart.
// The folders are watched, not only the files, since a rename replaces the file watched; a
// folder that does not exist yet is watched through the nearest one above it that does.
class THolidayWatch : public QObject {
    Q_OBJECT

public:
    explicit THolidayWatch(QObject* parent = nullptr);

signals:
    void Changed(); // the holidays were read again and installed

private:
    void Arm();
    void Reload();

    QFileSystemWatcher FWatcher;
    QTimer FSettle; // one reading for a burst of changes
};
