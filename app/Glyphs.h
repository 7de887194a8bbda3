#pragma once

#include <QIcon>
#include <QString>

// A button glyph: one picture holding the normal image and, beside it, the disabled one, each
// as high as the picture; the colour of the bottom-left pixel is transparent.
QIcon GlyphIcon(const QString& fileName);
