#include "app/StaleFiles.h"

#include "calendar/AtomicFile.h"
#include "calendar/HolidayFolders.h"
#include "events/EventFolder.h"
#include "events/ReadGuard.h"

#include <QFileInfo>

#include <string>

void ClearStaleTemporaryFiles(const QString& settingsPath) {
    const lunisol::DataFolderEnvironment env = lunisol::DataFolderEnvironment::FromProcess();
    const std::string settings = settingsPath.isEmpty()
                                     ? std::string()
                                     : QFileInfo(settingsPath).absolutePath().toStdString();
    for (const std::string& folder :
         {lunisol::events::EventFolderPath(env), lunisol::UserDataFolder(env),
          lunisol::events::TReadGuard::DefaultFolder(), settings})
        if (!folder.empty())
            lunisol::RemoveStaleTemporaryFiles(folder);
}
