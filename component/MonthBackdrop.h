#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>

#include <optional>

// Everything the background under the cells depends on.
struct BackdropLook {
    QSize Size; // the control's outer size; the backdrop lies at the client origin
    qreal DevicePixelRatio = 1;
    QColor Color;     // ordinary background
    QColor BandColor; // header band
    int BandHeight = 0;
    qint64 PictureKey = 0; // QImage::cacheKey() of the picture, 0 for none
    bool ShowMonth = true;
    int Month = 0;
    QColor MonthColor;
    friend bool operator==(const BackdropLook&, const BackdropLook&) = default;
};

// The watermark's font for a control of this outer height: "Arial Black" (or the nearest heavy
// face), bold italic, its size in points converted at 96 pixels per inch; none below one pixel.
std::optional<QFont> WatermarkFont(int controlHeight);

// The background of the whole control: Color with the header band, the picture at its own
// size over it from the top left, and the month number as a watermark.
QImage ComposeBackdrop(const BackdropLook& look, const QImage& picture);

// Holds one composed backdrop and composes it again only when its look changes, so that a
// repaint copies cells out of it instead of composing the whole control for every cell.
class TMonthBackdrop {
public:
    const QImage& Image(const BackdropLook& look, const QImage& picture);

private:
    std::optional<BackdropLook> FLook;
    QImage FImage;
};
