#pragma once

#include <QIcon>
#include <QString>

// The pictures come at 1x (name.xpm) and at 2x (name@2x.xpm), so that they stay sharp on a
// scaled screen; the 2x ones are read where the application's pixel ratio is above 1.

// A picture with its 2x version.
QIcon PictureIcon(const QString& fileName);

// A button glyph: one picture holding the normal image and, beside it, the disabled one, each
// as high as the picture; the colour of the bottom-left pixel is transparent.
QIcon GlyphIcon(const QString& fileName);
