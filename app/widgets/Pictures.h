#pragma once

#include <QImage>

// The program's pictures, compiled in. An XPM file is C source, and reading the pictures from
// memory spares every start the image reader, which loads all image format plug-ins first.
enum class TPicture { Program, Tray, PrevYear, PrevMonth, NextMonth, NextYear, Now };

// The picture at its drawn size, or at twice that size for scaled screens.
QImage PictureImage(TPicture picture, bool doubled = false);
