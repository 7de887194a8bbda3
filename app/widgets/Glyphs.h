#pragma once

#include "app/widgets/Pictures.h"

#include <QIcon>

// The pictures come at 1x and at 2x, so that they stay sharp on a scaled screen; the 2x ones
// are decoded where the application's pixel ratio is above 1.

// A picture with its 2x version.
QIcon PictureIcon(TPicture picture);

// A button glyph: one picture holding the normal image and, beside it, the disabled one, each
// as high as the picture; the colour of the bottom-left pixel is transparent.
QIcon GlyphIcon(TPicture picture);
