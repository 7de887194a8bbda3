#include "app/holidays/HolidayWatch.h"

#include "app/ExistingFolder.h"
#include "calendar/HolidayFolders.h"

#include <QFileInfo>
#include <QStringList>

namespace {

QString Path(const std::string& path) { return QString::fromStdString(path); }

} // namespace

THolidayWatch::THolidayWatch(QObject* parent) : QObject(parent) {
    FSettle.setSingleShot(true);
    FSettle.setInterval(200);
    connect(&FSettle, &QTimer::timeout, this, &THolidayWatch::Reload);
    connect(&FWatcher, &QFileSystemWatcher::directoryChanged, &FSettle,
            qOverload<>(&QTimer::start));
    connect(&FWatcher, &QFileSystemWatcher::fileChanged, &FSettle, qOverload<>(&QTimer::start));
    Arm();
}

void THolidayWatch::Arm() {
    const lunisol::DataFolderEnvironment env = lunisol::DataFolderEnvironment::FromProcess();
    QStringList paths;
    for (const std::string& folder : lunisol::DataFolders(env))
        if (const QString watched = ExistingFolderFor(Path(folder)); !watched.isEmpty())
            paths << watched;
    // An edit in place changes the file, not its folder.
    for (const std::string& file : lunisol::HolidayFilePaths(env))
        if (QFileInfo(Path(file)).isFile())
            paths << Path(file);
    paths.removeDuplicates();
    const QStringList old = FWatcher.files() + FWatcher.directories();
    if (!old.isEmpty())
        FWatcher.removePaths(old);
    if (!paths.isEmpty())
        FWatcher.addPaths(paths);
}

void THolidayWatch::Reload() {
    lunisol::InstallHolidayFiles(); // problems go to standard error, as at the start
    Arm();                          // a folder or file may have come or gone
    emit Changed();
}
