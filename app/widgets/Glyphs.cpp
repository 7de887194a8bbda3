#include "app/widgets/Glyphs.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

namespace {

// Scaled screens only need the 2x pictures, and reading them costs start-up time.
bool ScaledScreen() { return qApp->devicePixelRatio() > 1; }

// The glyph's two halves added to the icon at the picture's pixel ratio.
void AddGlyph(QIcon& icon, TPicture picture, qreal ratio) {
    QImage glyph = PictureImage(picture, ratio > 1).convertToFormat(QImage::Format_ARGB32);
    if (glyph.isNull())
        return;
    const QRgb transparent = glyph.pixel(0, glyph.height() - 1);
    for (int y = 0; y < glyph.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(glyph.scanLine(y));
        for (int x = 0; x < glyph.width(); ++x)
            if (line[x] == transparent)
                line[x] = 0;
    }
    const int side = glyph.height();
    for (const auto& [mode, left] : {std::pair{QIcon::Normal, 0}, {QIcon::Disabled, side}}) {
        QPixmap half = QPixmap::fromImage(glyph.copy(left, 0, side, side));
        half.setDevicePixelRatio(ratio);
        icon.addPixmap(half, mode);
    }
}

} // namespace

QIcon PictureIcon(TPicture picture) {
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(PictureImage(picture)));
    if (ScaledScreen()) {
        QPixmap doubled = QPixmap::fromImage(PictureImage(picture, true));
        doubled.setDevicePixelRatio(2);
        icon.addPixmap(doubled);
    }
    return icon;
}

QIcon GlyphIcon(TPicture picture) {
    QIcon icon;
    AddGlyph(icon, picture, 1);
    if (ScaledScreen())
        AddGlyph(icon, picture, 2);
    return icon;
}
