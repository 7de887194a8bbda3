#include "app/Glyphs.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

namespace {

// Scaled screens only need the 2x pictures, and reading them costs start-up time.
bool ScaledScreen() { return qApp->devicePixelRatio() > 1; }

// name.xpm -> name@2x.xpm
QString DoubledName(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return fileName.left(dot) + QStringLiteral("@2x") + fileName.mid(dot);
}

// The glyph's two halves added to the icon at the picture's pixel ratio.
void AddGlyph(QIcon& icon, const QString& fileName, qreal ratio) {
    QImage glyph = QImage(fileName).convertToFormat(QImage::Format_ARGB32);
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

QIcon PictureIcon(const QString& fileName) {
    QIcon icon;
    icon.addPixmap(QPixmap(fileName));
    QPixmap doubled;
    if (ScaledScreen() && doubled.load(DoubledName(fileName))) {
        doubled.setDevicePixelRatio(2);
        icon.addPixmap(doubled);
    }
    return icon;
}

QIcon GlyphIcon(const QString& fileName) {
    QIcon icon;
    AddGlyph(icon, fileName, 1);
    if (ScaledScreen() && QFile::exists(DoubledName(fileName)))
        AddGlyph(icon, DoubledName(fileName), 2);
    return icon;
}
