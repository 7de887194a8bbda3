#pragma once

#include <QString>

// What a watch on a folder that may not exist yet watches: the folder itself when it exists,
// else the nearest folder above it that does (its change tells that the folder came).
QString ExistingFolderFor(QString folder);
