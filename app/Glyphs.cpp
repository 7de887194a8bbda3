#include "app/Glyphs.h"

#include <QImage>
#include <QPixmap>

QIcon GlyphIcon(const QString& fileName) {
    QImage glyph = QImage(fileName).convertToFormat(QImage::Format_ARGB32);
    if (glyph.isNull())
        return {};
    const QRgb transparent = glyph.pixel(0, glyph.height() - 1);
    for (int y = 0; y < glyph.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(glyph.scanLine(y));
        for (int x = 0; x < glyph.width(); ++x)
            if (line[x] == transparent)
                line[x] = 0;
    }
    const int side = glyph.height();
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(glyph.copy(0, 0, side, side)), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(glyph.copy(side, 0, side, side)), QIcon::Disabled);
    return icon;
}
