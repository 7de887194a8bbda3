#include "app/ExistingFolder.h"

#include <QFileInfo>

#include <algorithm>

QString ExistingFolderFor(QString folder) {
    while (folder.size() > 1 && !QFileInfo(folder).isDir())
        folder = folder.left(std::max<qsizetype>(folder.lastIndexOf(u'/'), 1));
    return folder;
}
