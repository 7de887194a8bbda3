// Every text of the window against the control that shows it, over every day of the window's
// range, measured with the controls' own fonts. CTest runs this at scale 1, 1.5 and 2.
#include "app/window/FitText.h"
#include "texts/DayBanner.h"
#include "texts/HolidayTexts.h"
#include "texts/PanelTexts.h"
#include "calendar/DateCn.h"
#include "calendar/Holidays.h"
#include "calendar/Sexagenary.h"
#include "component/look/CellLook.h"
#include "app/WindowFixture.h"

#include <QAbstractItemView>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <utility>

namespace lunisol::test {
namespace {

// The smallest font a text may take to fit: two pixels below the control's own.
constexpr int kShrinkAllowed = 2;

class WindowTextsFit : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        OpenWindow(At(2024, 3, 20, 10, 30));
        form->show();
    }
    void TearDown() override {
        for (const auto& [what, t] : tightest)
            std::printf("scale %.1f: %-34s needs %3d of %3d px at %d px font\n",
                        qApp->devicePixelRatio(), what.c_str(), t.width, t.room, t.pixels);
        WindowFixture::TearDown();
    }

    struct Tightest {
        int width = 0, room = 1, pixels = 0;
    };
    // Checks that the text fits the room with a font at most kShrinkAllowed pixels smaller than
    // the control's, and keeps the tightest case of each control for the record.
    void Fits(const std::string& what, const QFont& base, const QString& text, int room) {
        const QFont font = FittingFont(base, text, room);
        const int width = QFontMetrics(font).horizontalAdvance(text);
        ASSERT_LE(width, room) << what << ": «" << text.toStdString() << "»";
        ASSERT_GE(font.pixelSize(), base.pixelSize() - kShrinkAllowed)
            << what << ": «" << text.toStdString() << "»";
        Tightest& t = tightest[what];
        if (font.pixelSize() < t.pixels || t.pixels == 0 ||
            (font.pixelSize() == t.pixels && width * t.room > t.width * room))
            t = {width, room, font.pixelSize()};
    }
    template <typename F>
    void EveryDay(F each) {
        for (DateSerial d = MakeDate(kFirstLunarTableYear, 1, 1);
             d <= MakeDate(kLastLunarTableYear, 12, 31); ++d)
            each(d);
    }

    std::map<std::string, Tightest> tightest;
};

TEST_F(WindowTextsFit, TheDateLinesAndTheFestivalPanel) {
    const int gregorianRoom = RadioTextWidth(form->rbGL);
    const int lunarRoom = RadioTextWidth(form->rbNL);
    const int festivalRoom = form->pnl1->CaptionRect().width();
    // The line of an ordinary day keeps the panel's own font: the line of use, and the longest
    // count, with a holiday file's long name and a long title a year ahead, that both get cut.
    HolidaySet set;
    std::vector<HolidayRow> rows(1);
    rows[0].Day = DayNumberOfDate(2024, 9, 13);
    rows[0].Off = true;
    rows[0].Name = "全市运动会暨文化艺术节开幕日";
    set.Add(rows);
    InstallHolidaySet(std::move(set));
    const CalendarDay from = *CalendarDay::OfDate(2024, 6, 11);
    const std::string longest = DayBanner(from, ComingEvent{"外婆九十岁大寿全家团聚", from + 365});
    InstallHolidaySet(HolidaySet());
    EXPECT_EQ(longest, " 距全市运动会暨文化…还有 94 天 · 外婆九十岁大寿全…还有 365 天");
    for (const std::string& banner : {kDefaultBanner, longest}) {
        const int width =
            QFontMetrics(form->pnl1->font()).horizontalAdvance(QString::fromStdString(banner));
        EXPECT_LE(width, festivalRoom) << banner;
        std::printf("festival panel: «%s» needs %d of %d px\n", banner.c_str(), width,
                    festivalRoom);
    }
    EveryDay([&](DateSerial d) {
        const CivilDate date = SplitDate(d);
        if (date.Day >= 28)
            Fits("rbGL", form->font(),
                 QString::fromStdString(GregorianDateLine(date.Year, date.Month, date.Day)),
                 gregorianRoom);
        Fits("rbNL", form->font(),
             QString::fromStdString(
                 LunarDateLine(d, LunarYearOfDate(d), LunarMonthOfDate(d), LunarDayOfDate(d))),
             lunarRoom);
        std::string hint, caption;
        AddFestivals(d, hint, caption);
        AddHoliday(d, hint, caption);
        Fits("pnl1", form->pnl1->font(), QString::fromStdString(caption), festivalRoom);
    });
}

TEST_F(WindowTextsFit, ThePillarsAndTheClockLine) {
    const int ganZiRoom = form->pnlGanZi->CaptionRect().width();
    for (const DateSerial d : {At(1901, 1, 1), At(2024, 3, 20), At(2100, 12, 31)}) {
        for (int period = 0; period < 12; ++period)
            Fits("pnlGanZi", form->pnlGanZi->font(),
                 QString::fromStdString(PeriodGanZiLine(d, period)), ganZiRoom);
    }
    // With a note: a term inside the period, or the next day's 子时 after 23:00.
    for (const auto& [d, period] : {std::pair{At(2024, 2, 4), 8}, std::pair{At(2051, 3, 6), 0},
                                    std::pair{At(2024, 12, 17), 0}})
        Fits("pnlGanZi with a note", form->pnlGanZi->font(),
             QString::fromStdString(PeriodGanZiLine(d, period, kNextDayPeriodNote)), ganZiRoom);
    // The widest clock line; right-aligned, it must leave the two date lines alone.
    const QString clock =
        QString::fromStdString("现在时间: " + DateTimeText(At(2088, 12, 28, 23, 58, 58)));
    const QRect room = form->pnlNowTime->CaptionRect();
    Fits("pnlNowTime", form->pnlNowTime->font(), clock, room.width());
    const int clockLeft =
        room.right() - QFontMetrics(form->pnlNowTime->font()).horizontalAdvance(clock);
    EXPECT_LT(form->rbGL->geometry().right(), clockLeft);
    EXPECT_LT(form->rbNL->geometry().right(), clockLeft);
}

TEST_F(WindowTextsFit, EveryItemOfTheLists) {
    // The period list has no smaller font to fall back on: its items fit at its own.
    for (int i = 0; i < form->ComboBox3->count(); ++i) {
        const QString item = form->ComboBox3->itemText(i);
        EXPECT_LE(QFontMetrics(form->ComboBox3->font()).horizontalAdvance(item),
                  ComboTextWidth(form->ComboBox3))
            << item.toStdString();
        Fits("ComboBox3 (period)", form->ComboBox3->font(), item, ComboTextWidth(form->ComboBox3));
    }
    for (int year = kFirstLunarTableYear; year <= kLastLunarTableYear; ++year) {
        Fits("ComboBox1 (year)", form->ComboBox1->font(), QString::number(year),
             ComboTextWidth(form->ComboBox1));
        for (const std::string& item : LunarMonthItems(year))
            Fits("ComboBox2 (lunar month)", form->ComboBox2->font(), QString::fromStdString(item),
                 ComboTextWidth(form->ComboBox2));
    }
    for (const std::string& item : LunarDayItems(30))
        Fits("ComboBox4 (lunar day)", form->ComboBox4->font(), QString::fromStdString(item),
             ComboTextWidth(form->ComboBox4));
    for (int n = 1; n <= 31; ++n) {
        Fits("ComboBox2 (month)", form->ComboBox2->font(), QString::number(n % 13 ? n % 13 : 12),
             ComboTextWidth(form->ComboBox2));
        Fits("ComboBox4 (day)", form->ComboBox4->font(), QString::number(n),
             ComboTextWidth(form->ComboBox4));
    }
}

// Every row of the lists holds a line of its text in the fonts that draw it (the Chinese
// items come from a fallback font with a taller line than the list's own), with air around it.
TEST_F(WindowTextsFit, EveryRowOfTheListsHoldsItsText) {
    const auto lineSpacing = [](const QFont& font, const QString& text) {
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        qreal spacing = QFontMetricsF(font).lineSpacing();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            QFont used(run.rawFont().familyName());
            used.setPixelSize(font.pixelSize());
            spacing = std::max(spacing, QFontMetricsF(used).lineSpacing());
        }
        return spacing;
    };
    const auto check = [&](const char* mode) {
        for (QComboBox* list :
             {form->ComboBox1, form->ComboBox2, form->ComboBox3, form->ComboBox4}) {
            QAbstractItemView* view = list->view();
            ASSERT_GT(list->count(), 0) << list->objectName().toStdString();
            for (int i = 0; i < list->count(); ++i) {
                const QString item = list->itemText(i);
                // A line, and a pixel above and below it at least, so that neighbouring rows'
                // characters do not touch.
                const double needed = std::ceil(lineSpacing(view->font(), item)) + 2;
                const int row = view->sizeHintForRow(i);
                ASSERT_GE(row, needed) << mode << " " << list->objectName().toStdString() << " «"
                                       << item.toStdString() << "»";
                Tightest& t = tightest[list->objectName().toStdString() + " row (" + mode + ")"];
                if (t.pixels == 0 || row - needed < t.room - t.width)
                    t = {int(std::ceil(needed)), row, view->font().pixelSize()};
            }
        }
    };
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->ComboBox1->count() > 0; }, 3000));
    check("Gregorian");
    form->rbNL->click();
    check("lunar");
}

// Each day cell's text with its festival mark and lunar text, and the corner mark of a holiday
// beside it, inside the cell.
TEST_F(WindowTextsFit, EveryDayCell) {
    const TCnCalendar* grid = form->CnCalendar1;
    const QRect cell = grid->CellRect(1, 1);
    EveryDay([&](DateSerial d) {
        const CivilDate date = SplitDate(d);
        const CellLook look =
            LookOfCell(std::to_string(date.Day), date.Day, false, date.Year, date.Month, 0);
        const QString shown = QString::fromStdString(look.Text);
        const QString mark = QString::fromUtf8(look.Mark.data(), qsizetype(look.Mark.size()));
        const TCnCalendar::CellLayout layout =
            TCnCalendar::LayOutCell(cell, grid->font(), shown, mark);
        // Beside a mark, the room ends a pixel before its slot; the text keeps the grid's font.
        Fits(mark.isEmpty() ? "CnCalendar1 cell" : "CnCalendar1 cell with a mark", grid->font(),
             shown, mark.isEmpty() ? cell.width() : layout.Mark.left() - 1 - cell.left());
        ASSERT_EQ(layout.TextFont.pixelSize(), grid->font().pixelSize())
            << date.Year << "-" << date.Month << "-" << date.Day;
        ASSERT_FALSE(layout.TextCut) << date.Year << "-" << date.Month << "-" << date.Day;
        if (!mark.isEmpty()) {
            ASSERT_GE(layout.MarkFont.pixelSize(), 10);
        }
        ASSERT_TRUE(cell.contains(layout.Text))
            << date.Year << "-" << date.Month << "-" << date.Day;
        if (!mark.isEmpty()) {
            ASSERT_TRUE(cell.contains(layout.Mark));
            ASSERT_FALSE(layout.Mark.intersects(layout.Text))
                << date.Year << "-" << date.Month << "-" << date.Day;
        }
    });
}

} // namespace
} // namespace lunisol::test
