#include "component/CalendarFixture.h"

#include "component/QtColor.h"
#include "component/look/CellLook.h"
#include "component/look/Contrast.h"
#include "DarkPalette.h"

#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <functional>

namespace lunisol::test {
namespace {

// Today is Wednesday 15 May 2024; the selected day is Tuesday 21 May. May 2024 starts in
// column 3, so day n stands in column (n + 2) mod 7 of week row (n + 2) div 7 + 1.
class CnCalendarPaint : public CalendarFixture {
protected:
    void SetUp() override {
        CalendarFixture::SetUp();
        calendar->clearFocus();
        Select(2024, 5, 21);
    }

    static QImage Render(QWidget& widget, const QRegion& region = {}) {
        QImage image(widget.size(), QImage::Format_RGB32);
        image.fill(QColor(1, 2, 3));
        // The region's top left lands on the target offset.
        widget.render(&image, region.boundingRect().topLeft(), region);
        return image;
    }
    // A point inside the cell of day n, off its text and its edges.
    QPoint CornerOfDay(int n, int dx = 3, int dy = 3) const {
        const QRect cell = calendar->CellRect((n + 2) % 7, (n + 2) / 7 + 1);
        return cell.topLeft() + calendar->contentsRect().topLeft() + QPoint(dx, dy);
    }
    QRect CellOfDay(int n) const {
        return calendar->CellRect((n + 2) % 7, (n + 2) / 7 + 1)
            .translated(calendar->contentsRect().topLeft());
    }
    static int Count(const QImage& image, const QRect& area,
                     const std::function<bool(QColor)>& is) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += is(image.pixelColor(x, y));
        return n;
    }
    QColor Role(QPalette::ColorRole role) const { return calendar->palette().color(role); }
};

TEST_F(CnCalendarPaint, CellBackgrounds) {
    const QImage image = Render(*calendar);
    EXPECT_EQ(image.pixelColor(CornerOfDay(5)), ToQColor(kSundayFill));
    EXPECT_EQ(image.pixelColor(CornerOfDay(4)), ToQColor(kSaturdayFill));
    EXPECT_EQ(image.pixelColor(CornerOfDay(15)), ToQColor(kTodayFill));
    // The selected day's highlight, darkened until its white text reads on it.
    const TColor highlight = Readable(ToTColor(Role(QPalette::Highlight)),
                                      ToTColor(Role(QPalette::HighlightedText)), kCellInkContrast);
    EXPECT_EQ(image.pixelColor(CornerOfDay(21)), ToQColor(highlight));
    EXPECT_EQ(image.pixelColor(CornerOfDay(10)), Role(QPalette::Base)); // an ordinary Friday
    // The header band, the lines between the cells and the sunken border.
    EXPECT_EQ(image.pixelColor(calendar->CellRect(1, 0).center() + QPoint(20, 2)),
              Role(QPalette::Button));
    EXPECT_EQ(image.pixelColor(CornerOfDay(10, 66, 10)), Role(QPalette::Button));
    EXPECT_NE(image.pixelColor(0, 0), Role(QPalette::Base));
}

TEST_F(CnCalendarPaint, TextColours) {
    const QImage image = Render(*calendar);
    const auto near = [](QColor want) {
        return [want](QColor c) {
            return std::abs(c.red() - want.red()) < 40 && std::abs(c.green() - want.green()) < 40 &&
                   std::abs(c.blue() - want.blue()) < 40;
        };
    };
    // The calendar's colours in the shades that read on their backgrounds.
    const TColor base = ToTColor(Role(QPalette::Base));
    const QColor fuchsia = ToQColor(Readable(clFuchsia, base, kCellInkContrast));
    EXPECT_GT(Count(image, CellOfDay(8), near(fuchsia)), 10); // 四月 on 初一
    EXPECT_GT(Count(image, CellOfDay(20), near(ToQColor(Readable(clBlue, base, kCellInkContrast)))),
              10); // 小满
    EXPECT_GT(
        Count(image, CellOfDay(15), near(ToQColor(Readable(clRed, kTodayFill, kCellInkContrast)))),
        10);
    EXPECT_EQ(Count(image, CellOfDay(14), near(fuchsia)), 0);
    EXPECT_EQ(Count(image, CellOfDay(14), near(Qt::blue)), 0);
}

TEST_F(CnCalendarPaint, Watermark) {
    const QColor mark(238, 247, 247);
    const auto isMark = [mark](QColor c) { return c == mark; };
    const QRect all = calendar->rect();
    EXPECT_GT(Count(Render(*calendar), all, isMark), 1000);
    calendar->SetShowMonth(false);
    EXPECT_EQ(Count(Render(*calendar), all, isMark), 0);
    calendar->SetShowMonth(true);
    calendar->SetMonthFontcolor(Qt::darkCyan);
    EXPECT_GT(Count(Render(*calendar), all, [](QColor c) { return c == QColor(Qt::darkCyan); }),
              1000);

    // 193 points at 96 pixels per inch, drawn from 58 pixels above the top.
    const std::optional<QFont> font = WatermarkFont(239);
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(font->pixelSize(), 257);
    EXPECT_TRUE(font->italic());
    EXPECT_FALSE(WatermarkFont(13).has_value());
}

TEST_F(CnCalendarPaint, PictureBackground) {
    const QColor sky(10, 20, 30);
    const auto picture = [&](const char* name, QSize size) {
        return WritePicture(name, size, sky);
    };
    calendar->SetShowMonth(false);
    calendar->SetImgFile(picture("big.bmp", {1000, 800}));
    QImage image = Render(*calendar);
    EXPECT_EQ(image.pixelColor(CornerOfDay(10)), sky);                  // under a transparent cell
    EXPECT_EQ(image.pixelColor(CornerOfDay(5)), ToQColor(kSundayFill)); // a solid cell covers it
    const QPoint header = calendar->CellRect(2, 0).topLeft() + QPoint(5, 5);
    EXPECT_EQ(image.pixelColor(header), Role(QPalette::Button));
    calendar->SetFirstRowimg(true);
    EXPECT_EQ(Render(*calendar).pixelColor(header), sky);

    // A small picture leaves the ordinary background and the header band around it.
    calendar->SetImgFile(picture("small.bmp", {100, 50}));
    image = Render(*calendar);
    EXPECT_EQ(image.pixelColor(CornerOfDay(8, 3, 3)), Role(QPalette::Base)); // column 3
    EXPECT_EQ(image.pixelColor(QPoint(5, 40)), sky);
    EXPECT_EQ(image.pixelColor(QPoint(300, 10)), Role(QPalette::Button));
}

TEST_F(CnCalendarPaint, PartialRepaintDrawsTheSamePixels) {
    QImage picture(300, 150, QImage::Format_RGB32);
    picture.fill(QColor(200, 220, 240));
    QPainter(&picture).fillRect(40, 40, 150, 60, QColor(90, 10, 10));
    const QString path = SavePicture("p.bmp", picture);
    for (const bool withPicture : {false, true}) {
        calendar->SetImgFile(withPicture ? path : QString());
        calendar->SetFirstRowimg(withPicture);
        calendar->setFocus();
        const QImage full = Render(*calendar);
        for (const QRect area : {QRect(50, 20, 200, 90), QRect(130, 0, 7, 239), CellOfDay(21),
                                 QRect(300, 100, 173, 139)}) {
            const QImage part = Render(*calendar, area);
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    ASSERT_EQ(part.pixel(x, y), full.pixel(x, y))
                        << x << "," << y << " picture " << withPicture;
        }
    }
}

// The pixels of a painted cell as they reach the eye: for each character of every cell's text,
// for the festival mark and for the holiday mark, the pixel that stands out most from the
// cell's fill reads at 4.5:1 or better, in a light and a dark palette at the scales of common
// screens. Anti-aliasing lightens thin strokes, so the colours alone do not tell.
TEST_F(CnCalendarPaint, RenderedTextsAndMarksReadOnTheirFill) {
    QFont font(QStringLiteral("MS Sans Serif")); // the window's grid font
    font.setPixelSize(13);
    calendar->setFont(font);
    const QPoint origin = calendar->contentsRect().topLeft();
    double lowest[3] = {21, 21, 21}; // texts, festival marks, holiday marks
    int marks = 0, festivals = 0;
    for (const bool dark : {false, true}) {
        calendar->setPalette(dark ? DarkPalette() : QPalette());
        const QPalette& pal = calendar->palette();
        CellPalette colours;
        colours.Base = ToTColor(calendar->Color());
        colours.Text = ToTColor(pal.color(QPalette::Text));
        colours.Highlight = ToTColor(pal.color(QPalette::Highlight));
        colours.HighlightedText = ToTColor(pal.color(QPalette::HighlightedText));
        // Months with days off and working days on every weekday and weekend, each with a day
        // off selected and another holiday as today.
        for (const auto& [year, month, selected, today] :
             {std::array{2024, 2, 14, 10}, {2025, 10, 8, 11}, {2024, 5, 21, 15}}) {
            SetClock([=] { return At(year, month, today, 10); });
            Select(year, month, selected);
            for (const double scale : {1.0, 1.5, 2.0}) {
                QImage image(calendar->size() * scale, QImage::Format_RGB32);
                image.setDevicePixelRatio(scale);
                image.fill(Qt::black);
                calendar->render(&image);
                // The pixel farthest in contrast from the fill inside a rectangle of the widget.
                const auto strongest = [&](const QRect& r, TColor fill) {
                    const QRect pixels =
                        QRect(QPoint(int(std::floor(r.left() * scale)),
                                     int(std::floor(r.top() * scale))),
                              QPoint(int(std::ceil((r.right() + 1) * scale)) - 1,
                                     int(std::ceil((r.bottom() + 1) * scale)) - 1)) &
                        image.rect();
                    double best = 1;
                    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
                        for (int x = pixels.left(); x <= pixels.right(); ++x)
                            best = std::max(best,
                                            ContrastRatio(ToTColor(image.pixelColor(x, y)), fill));
                    return best;
                };
                for (int row = 0; row < TCnCalendar::kRows; ++row)
                    for (int col = 0; col < TCnCalendar::kColumns; ++col) {
                        const int day = calendar->DayOfCell(col, row);
                        if (row > 0 && day == 0)
                            continue;
                        const QRect cell = calendar->CellRect(col, row);
                        const CellLook look =
                            LookOfCell(calendar->CellText(col, row), day, day == selected, year,
                                       month, At(year, month, today), colours);
                        const TColor fill = row == 0 ? ToTColor(pal.color(QPalette::Button))
                                                     : BackgroundOf(look, colours);
                        const QString text = QString::fromStdString(look.Text);
                        const QString mark = QString::fromUtf8(look.Mark.data(), look.Mark.size());
                        const TCnCalendar::CellLayout layout =
                            TCnCalendar::LayOutCell(cell, font, text, mark, &image);
                        const QFontMetrics metrics(font, &image);
                        const auto where = [&] {
                            return std::to_string(year) + "-" + std::to_string(month) + " cell " +
                                   std::to_string(col) + "," + std::to_string(row) + " «" +
                                   look.Text + "» at " + std::to_string(scale) +
                                   (dark ? " dark" : " light");
                        };
                        for (qsizetype i = 0; i < text.size(); ++i) {
                            if (text[i].isSpace())
                                continue;
                            const int left =
                                layout.Text.left() + metrics.horizontalAdvance(text.left(i));
                            const QRect glyph(left, layout.Text.top(),
                                              metrics.horizontalAdvance(text[i]),
                                              layout.Text.height());
                            const bool festival = layout.Festival.contains(glyph.center());
                            const double ratio = strongest(glyph.translated(origin), fill);
                            EXPECT_GE(ratio, kReadableContrast)
                                << where() << " character " << i
                                << (festival ? " (festival mark)" : "");
                            double& low = lowest[festival ? 1 : 0];
                            low = std::min(low, ratio);
                            festivals += festival;
                        }
                        if (!mark.isEmpty()) {
                            ++marks;
                            const double ratio = strongest(layout.Mark.translated(origin), fill);
                            EXPECT_GE(ratio, kReadableContrast) << where() << " mark " << look.Mark;
                            lowest[2] = std::min(lowest[2], ratio);
                        }
                    }
            }
        }
    }
    EXPECT_GT(marks, 50);
    EXPECT_GT(festivals, 20);
    std::printf("lowest rendered contrast: texts %.2f, festival marks %.2f, holiday marks %.2f\n",
                lowest[0], lowest[1], lowest[2]);
}

// The parts of a cell keep apart and inside it at every cell size, with and without marks;
// at the window's cell size the marks are at least 10 px.
TEST_F(CnCalendarPaint, CellLayoutKeepsItsPartsApartAtEveryCellSize) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(13);
    const QString texts[] = {QStringLiteral("`22 闰十一"), QStringLiteral("5   十月"),
                             QStringLiteral("Sun"), QStringLiteral("`6 九月")};
    for (int width = 4; width <= 200; width += 3)
        for (int height = 4; height <= 120; height += 2)
            for (const QString& text : texts)
                for (const QString& mark : {QString(), QStringLiteral("休"), QStringLiteral("班")})
                    for (const bool events : {false, true}) {
                        const QRect cell(7, 11, width, height);
                        const auto layout =
                            TCnCalendar::LayOutCell(cell, font, text, mark, nullptr, events);
                        const auto where = [&] {
                            return std::to_string(width) + "x" + std::to_string(height) + " «" +
                                   text.toStdString() + "» " + mark.toStdString() +
                                   (events ? " events" : "");
                        };
                        ASSERT_TRUE(layout.Text.isEmpty() || cell.contains(layout.Text)) << where();
                        if (mark.isEmpty() && !events) {
                            ASSERT_TRUE(layout.Mark.isEmpty()) << where();
                            continue;
                        }
                        ASSERT_EQ(layout.Mark.isEmpty(), layout.Events.isEmpty()) << where();
                        if (layout.Mark.isEmpty())
                            continue;
                        ASSERT_TRUE(cell.contains(layout.Mark)) << where();
                        ASSERT_TRUE(cell.contains(layout.Events)) << where();
                        ASSERT_FALSE(layout.Mark.intersects(layout.Events)) << where();
                        ASSERT_FALSE(layout.Text.intersects(layout.Mark)) << where();
                        ASSERT_FALSE(layout.Text.intersects(layout.Events)) << where();
                        if (!mark.isEmpty()) {
                            // The glyph drawn at its origin lies in its slot.
                            const QRect ink = QFontMetrics(layout.MarkFont)
                                                  .tightBoundingRect(mark)
                                                  .translated(layout.MarkOrigin);
                            ASSERT_TRUE(layout.Mark.contains(ink)) << where();
                        }
                    }
    const QRect cell = calendar->CellRect(1, 1);
    ASSERT_GE(cell.width(), 60);
    const auto layout =
        TCnCalendar::LayOutCell(cell, font, QStringLiteral("`15 初六"), QStringLiteral("休"));
    EXPECT_GE(layout.MarkFont.pixelSize(), 10);
    EXPECT_EQ(layout.TextFont, font);
    EXPECT_FALSE(layout.TextCut);
    EXPECT_EQ(layout.Festival.left(), layout.Text.left());
    EXPECT_GT(layout.Festival.width(), 0);
}

TEST_F(CnCalendarPaint, BackgroundFollowsEveryChangeOfTheLook) {
    const QString path = WritePicture("p.bmp", {200, 120}, QColor(60, 70, 80));
    Render(*calendar); // composes the first background

    const std::function<void(TCnCalendar&)> changes[] = {
        [](TCnCalendar& c) { c.ShowNextMonth(); },
        [](TCnCalendar& c) { c.SetMonthFontcolor(Qt::darkYellow); },
        [](TCnCalendar& c) { c.SetShowMonth(false); },
        [&](TCnCalendar& c) { c.SetImgFile(path); },
        [](TCnCalendar& c) { c.SetFirstRowimg(true); },
        [](TCnCalendar& c) { c.SetColor(QColor(250, 250, 200)); },
        [](TCnCalendar& c) { c.resize(600, 300); },
        [](TCnCalendar& c) { c.SetStartOfWeek(1); },
    };
    TCnCalendar fresh;
    fresh.resize(calendar->size());
    fresh.show();
    fresh.SetSelectedDate(Selected());
    for (size_t i = 0; i < std::size(changes); ++i) {
        changes[i](*calendar);
        changes[i](fresh);
        // The fresh control composes its background once, for the look it has now.
        TCnCalendar reference;
        reference.resize(calendar->size());
        reference.show();
        for (size_t j = 0; j <= i; ++j)
            changes[j](reference);
        reference.SetSelectedDate(Selected());
        EXPECT_TRUE(Render(*calendar) == Render(reference)) << "after change " << i;
    }
}

} // namespace
} // namespace lunisol::test
