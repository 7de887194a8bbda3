// Where the parts of a grid cell stand: TCnCalendar::LayOutCell.
#include "component/CnCalendar.h"

#include "component/look/CellLook.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>
#include <array>

namespace {

// Between the slots and the cell's edges (the focus frame takes the outermost pixels, and a
// mark at the right edge would read as part of the next cell's text), and between a slot and
// the text or the other slot.
constexpr int kSlotMargin = 2;
constexpr int kSlotGap = 1;
// The marks stay smaller than the text they stand beside: with a 13 px text, 10 px marks leave
// a 66 px cell room for its widest text, a festival mark, two digits and two characters.
constexpr int kMarkBelowText = 3;
// Below this a mark cannot be read: the slots stay empty.
constexpr int kSmallestMarkPixels = 6;
// How much smaller than the grid's font a text may become to fit its room before it is cut.
constexpr int kTextShrink = 2;
// A glyph that stands for the marks' size: a CJK ideograph fills the em square.
const QString kSlotSample = QStringLiteral("班");

QFontMetrics MetricsOf(const QFont& font, const QPaintDevice* device) {
    return device ? QFontMetrics(font, device) : QFontMetrics(font);
}

int PixelSizeOf(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

// The side of the square slots in a cell, the font of the marks in them and the ink of the
// mark in that font; a side of 0 where no readable mark fits.
struct MarkFit {
    int Side = 0;
    QFont Font;
    QRect Glyph;
};

MarkFit FitMark(QSize cell, const QFont& font, const QString& mark, const QPaintDevice* device) {
    MarkFit fit;
    const int side = std::min({(cell.height() - 2 * kSlotMargin - kSlotGap) / 2, cell.width() / 5,
                               PixelSizeOf(font) - kMarkBelowText});
    fit.Font = font;
    for (int pixels = side; pixels >= kSmallestMarkPixels; --pixels) {
        fit.Font.setPixelSize(pixels);
        const QFontMetrics metrics = MetricsOf(fit.Font, device);
        fit.Glyph = metrics.tightBoundingRect(mark);
        const QRect sample = metrics.tightBoundingRect(kSlotSample);
        if (std::max(fit.Glyph.width(), sample.width()) <= side &&
            std::max(fit.Glyph.height(), sample.height()) <= side) {
            fit.Side = side;
            break;
        }
    }
    return fit;
}

// Measuring glyphs is the dearest part of laying a cell out, and the marked cells of a repaint
// all ask the same few questions: the last answers are kept (the grid paints on one thread).
const MarkFit& RecentFitMark(QSize cell, const QFont& font, const QString& mark,
                             const QPaintDevice* device) {
    struct Answer {
        QSize Cell;
        QFont Font;
        QString Mark;
        int Dpi = 0;
        MarkFit Fit;
    };
    static std::array<Answer, 4> recent;
    static size_t next = 0;
    const int dpi = device ? device->logicalDpiY() : 0;
    for (const Answer& answer : recent)
        if (answer.Cell == cell && answer.Dpi == dpi && answer.Mark == mark && answer.Font == font)
            return answer.Fit;
    Answer& answer = recent[next++ % recent.size()];
    answer = {cell, font, mark, dpi, FitMark(cell, font, mark, device)};
    return answer.Fit;
}

} // namespace

TCnCalendar::CellLayout TCnCalendar::LayOutCell(const QRect& cell, const QFont& font,
                                                const QString& text, const QString& mark,
                                                const QPaintDevice* device, bool events) {
    CellLayout layout;
    layout.TextFont = font;
    layout.MarkFont = font;
    QFontMetrics metrics = MetricsOf(font, device);
    int width = metrics.horizontalAdvance(text);
    const int height = metrics.height();
    const int y = (cell.height() - height) / 2 + cell.top();
    QRect room = cell;

    // Two square slots one above the other in a column at the right.
    if (!mark.isEmpty() || events) {
        const MarkFit& fit =
            RecentFitMark(cell.size(), font, mark.isEmpty() ? kSlotSample : mark, device);
        if (const int side = fit.Side) {
            const int left = cell.right() - kSlotMargin - side + 1;
            layout.MarkFont = fit.Font;
            layout.Mark = QRect(left, cell.top() + kSlotMargin, side, side);
            layout.Events = QRect(left, cell.bottom() - kSlotMargin - side + 1, side, side);
            layout.MarkOrigin =
                layout.Mark.topLeft() - fit.Glyph.topLeft() +
                QPoint((side - fit.Glyph.width()) / 2, (side - fit.Glyph.height()) / 2);
            // The text shares the slots' column only where it passes between them.
            const bool between =
                y > layout.Mark.bottom() + kSlotGap && y + height <= layout.Events.top() - kSlotGap;
            if (!between)
                room.setRight(left - kSlotGap - 1);
        }
    }

    // A text too wide for its room takes a slightly smaller font, and is cut only beyond that.
    for (int shrink = 1; width > room.width() && shrink <= kTextShrink; ++shrink) {
        layout.TextFont.setPixelSize(PixelSizeOf(font) - shrink);
        metrics = MetricsOf(layout.TextFont, device);
        width = metrics.horizontalAdvance(text);
    }
    layout.TextCut = width > room.width();
    const int x = layout.TextCut ? room.left() : (room.width() - width) / 2 + room.left();
    const int top = (cell.height() - metrics.height()) / 2 + cell.top();
    layout.Text = QRect(x, top, std::min(width, room.width()), metrics.height()) & room;
    layout.Baseline = top + metrics.ascent();
    static const QString festival =
        QString::fromUtf8(lunisol::kFestivalMark.data(), qsizetype(lunisol::kFestivalMark.size()));
    if (text.startsWith(festival))
        layout.Festival =
            QRect(x, top, metrics.horizontalAdvance(festival), metrics.height()) & layout.Text;
    return layout;
}
