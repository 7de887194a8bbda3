#include "component/MonthBackdrop.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <cmath>

namespace {

constexpr int kScreenDpi = 96;
constexpr int kPointsPerInch = 72;

} // namespace

std::optional<QFont> WatermarkFont(int controlHeight) {
    const int points = controlHeight - controlHeight / 7 - 12;
    const int pixels = static_cast<int>(std::lround(double(points) * kScreenDpi / kPointsPerInch));
    if (pixels < 1)
        return std::nullopt;
    QFont font;
    font.setFamilies({QStringLiteral("Arial Black")});
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Black);
    font.setItalic(true);
    font.setPixelSize(pixels);
    return font;
}

QImage ComposeBackdrop(const BackdropLook& look, const QImage& picture) {
    const qreal dpr = look.DevicePixelRatio;
    QImage image(look.Size * dpr, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(dpr);
    const int w = look.Size.width();
    const int h = look.Size.height();

    QPainter painter(&image);
    painter.fillRect(0, 0, w, h, look.Color);
    painter.fillRect(0, 0, w, look.BandHeight, look.BandColor);
    if (!picture.isNull()) {
        // Only the part that the control can show, at one picture pixel per control pixel.
        const QRect shown = QRect(0, 0, w, h) & picture.rect();
        painter.drawImage(shown, picture, shown);
    }
    if (look.ShowMonth) {
        if (const std::optional<QFont> font = WatermarkFont(h)) {
            painter.setFont(*font);
            painter.setPen(look.MonthColor);
            const QString text = QString::number(look.Month);
            const QFontMetrics metrics(*font, &image);
            const int x = (w - metrics.horizontalAdvance(text)) / 2 - 10;
            const int y = 10 - 2 * (h / 7); // the top of the text cell
            painter.drawText(x, y + metrics.ascent(), text);
        }
    }
    return image;
}

const QImage& TMonthBackdrop::Image(const BackdropLook& look, const QImage& picture) {
    if (!FLook || !(*FLook == look)) {
        FImage = ComposeBackdrop(look, picture);
        FLook = look;
    }
    return FImage;
}
