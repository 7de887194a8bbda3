#include "component/CalendarFixture.h"

#include "component/QtColor.h"
#include "component/look/CellLook.h"
#include "component/look/Contrast.h"

#include <QPainter>
#include <QTemporaryDir>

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
    static int Count(const QImage& image, const QRect& area, const std::function<bool(QColor)>& is) {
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
                                      ToTColor(Role(QPalette::HighlightedText)));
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
    const QColor fuchsia = ToQColor(Readable(clFuchsia, base));
    EXPECT_GT(Count(image, CellOfDay(8), near(fuchsia)), 10);                           // 四月 on 初一
    EXPECT_GT(Count(image, CellOfDay(20), near(ToQColor(Readable(clBlue, base)))), 10); // 小满
    EXPECT_GT(Count(image, CellOfDay(15), near(ToQColor(Readable(clRed, kTodayFill)))), 10);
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
    const auto picture = [&](const char* name, QSize size) { return WritePicture(name, size, sky); };
    calendar->SetShowMonth(false);
    calendar->SetImgFile(picture("big.bmp", {1000, 800}));
    QImage image = Render(*calendar);
    EXPECT_EQ(image.pixelColor(CornerOfDay(10)), sky);            // under a transparent cell
    EXPECT_EQ(image.pixelColor(CornerOfDay(5)), ToQColor(kSundayFill)); // a solid cell covers it
    const QPoint header = calendar->CellRect(2, 0).topLeft() + QPoint(5, 5);
    EXPECT_EQ(image.pixelColor(header), Role(QPalette::Button));
    calendar->SetFirstRowimg(true);
    EXPECT_EQ(Render(*calendar).pixelColor(header), sky);

    // A small picture leaves the ordinary background and the header band around it.
    calendar->SetImgFile(picture("small.bmp", {100, 50}));
    image = Render(*calendar);
    EXPECT_EQ(image.pixelColor(CornerOfDay(1, 3, 3)), Role(QPalette::Base)); // column 3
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
