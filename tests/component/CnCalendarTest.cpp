#include "component/CalendarFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <limits>

namespace lunisol::test {
namespace {

struct ChangeCase {
    const char* what;
    DateSerial from;
    std::function<void(TCnCalendar&)> action;
    DateSerial expected;
    size_t notifications;
};

class CnCalendarModel : public CalendarFixture {
protected:
    // Each case starts from its date and checks the date reached and the OnChange calls.
    void Run(std::initializer_list<ChangeCase> cases) {
        for (const ChangeCase& c : cases) {
            calendar->SetSelectedDate(c.from);
            changes.clear();
            c.action(*calendar);
            EXPECT_EQ(Selected(), c.expected) << c.what;
            ASSERT_EQ(changes.size(), c.notifications) << c.what;
            if (!changes.empty()) {
                EXPECT_EQ(changes.back().Date, c.expected) << c.what;
            }
        }
    }
};

TEST_F(CnCalendarModel, ConstructionSelectsTodayWithTheDefaults) {
    TCnCalendar fresh;
    EXPECT_EQ(fresh.SelectedDate(), At(2024, 5, 15));
    EXPECT_EQ(fresh.Year(), 2024);
    EXPECT_EQ(fresh.Month(), 5);
    EXPECT_EQ(fresh.Day(), 15);
    EXPECT_EQ(fresh.cnYear(), 2024);
    EXPECT_EQ(fresh.cnMonth(), 4);
    EXPECT_EQ(fresh.cnDay(), 8);
    EXPECT_EQ(fresh.Col(), 3);
    EXPECT_EQ(fresh.Row(), 3);
    EXPECT_TRUE(fresh.UseCurrentDate());
    EXPECT_TRUE(fresh.ShowMonth());
    EXPECT_FALSE(fresh.ReadOnly());
    EXPECT_FALSE(fresh.FirstRowimg());
    EXPECT_EQ(fresh.MonthFontcolor(), QColor(238, 247, 247));
    EXPECT_EQ(fresh.StartOfWeek(), 0);
    EXPECT_TRUE(fresh.ImgFile().isEmpty());
    EXPECT_EQ(fresh.GridLineWidth(), 1);
    EXPECT_EQ(fresh.Color(), fresh.palette().color(QPalette::Base));
    EXPECT_EQ(fresh.MinDate(), At(1, 1, 1));
    EXPECT_EQ(fresh.MaxDate(), At(9999, 12, 31));
    EXPECT_EQ(fresh.GetDatePart(0), -1);
    EXPECT_EQ(fresh.GetLunarPart(4), -1);
}

TEST_F(CnCalendarModel, PropertiesReachTheirGettersAndSetters) {
    // Each property written through the meta-object system and read back through the class:
    // a property wired to the wrong member shows here.
    const struct {
        const char* name;
        QVariant value;
        std::function<QVariant(const TCnCalendar&)> read;
    } cases[] = {
        {"Year", 2023, [](const TCnCalendar& c) { return c.Year(); }},
        {"Month", 3, [](const TCnCalendar& c) { return c.Month(); }},
        {"Day", 20, [](const TCnCalendar& c) { return c.Day(); }},
        {"cnYear", 2022, [](const TCnCalendar& c) { return c.cnYear(); }},
        {"cnMonth", 7, [](const TCnCalendar& c) { return c.cnMonth(); }},
        {"cnDay", 9, [](const TCnCalendar& c) { return c.cnDay(); }},
        {"SelectedDate", At(2024, 2, 10), [](const TCnCalendar& c) { return c.SelectedDate(); }},
        {"MinDate", At(1950, 1, 1), [](const TCnCalendar& c) { return c.MinDate(); }},
        {"MaxDate", At(2060, 12, 31), [](const TCnCalendar& c) { return c.MaxDate(); }},
        {"ReadOnly", true, [](const TCnCalendar& c) { return c.ReadOnly(); }},
        {"FirstRowimg", true, [](const TCnCalendar& c) { return c.FirstRowimg(); }},
        {"ShowMonth", false, [](const TCnCalendar& c) { return c.ShowMonth(); }},
        {"MonthFontcolor", QColor(1, 2, 3),
         [](const TCnCalendar& c) { return c.MonthFontcolor(); }},
        {"StartOfWeek", 1, [](const TCnCalendar& c) { return c.StartOfWeek(); }},
        {"ImgFile", QString(), [](const TCnCalendar& c) { return c.ImgFile(); }},
        {"UseCurrentDate", true, [](const TCnCalendar& c) { return c.UseCurrentDate(); }},
        {"Color", QColor(250, 250, 200), [](const TCnCalendar& c) { return c.Color(); }},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(calendar->setProperty(c.name, c.value)) << c.name;
        EXPECT_EQ(c.read(*calendar), c.value) << c.name;
        EXPECT_EQ(calendar->property(c.name), c.value) << c.name;
    }
    EXPECT_EQ(calendar->CellText(0, 0), "Mon"); // StartOfWeek reached the layout
}

struct LayoutCase {
    int y, m, d, startOfWeek;
    int32_t offset;
    int col, row; // of the selected day
    std::vector<std::tuple<int, int, const char*>> cells;
};

TEST_F(CnCalendarModel, LaysTheMonthOutUnderTheWeekdays) {
    const LayoutCase cases[] = {
        {2024,
         5,
         15,
         0,
         -2,
         3,
         3,
         {{0, 0, "Sun"}, {6, 0, "Sat"}, {2, 1, ""}, {3, 1, "1"}, {5, 5, "31"}, {6, 5, ""}}},
        {2024, 6, 30, 0, -5, 0, 6, {{5, 1, ""}, {6, 1, "1"}, {1, 6, ""}}},
        {2026, 2, 10, 0, 1, 2, 2, {{0, 1, "1"}, {6, 4, "28"}, {0, 5, ""}, {6, 6, ""}}},
        {2025, 3, 31, 0, -5, 1, 6, {{6, 1, "1"}, {1, 6, "31"}}},
        {2024, 5, 15, 1, -1, 2, 3, {{0, 0, "Mon"}, {6, 0, "Sun"}, {2, 1, "1"}, {4, 5, "31"}}},
        {2026, 2, 1, 1, -5, 6, 1, {{6, 1, "1"}, {5, 5, "28"}, {6, 5, ""}}},
        {2024, 4, 30, 1, 1, 1, 5, {{0, 1, "1"}, {6, 1, "7"}}},
    };
    for (const LayoutCase& c : cases) {
        calendar->SetStartOfWeek(c.startOfWeek);
        Select(c.y, c.m, c.d);
        const std::string what = IntegerText(c.y) + "-" + IntegerText(c.m) + "-" +
                                 IntegerText(c.d) + " week from " + IntegerText(c.startOfWeek);
        EXPECT_EQ(calendar->FirstCellOffset(), c.offset) << what;
        EXPECT_EQ(calendar->Col(), c.col) << what;
        EXPECT_EQ(calendar->Row(), c.row) << what;
        for (const auto& [col, row, text] : c.cells)
            EXPECT_EQ(calendar->CellText(col, row), text) << what << " cell " << col << "," << row;
    }
    EXPECT_EQ(calendar->CellText(7, 1), "");
    EXPECT_EQ(calendar->CellText(0, -1), "");
}

TEST_F(CnCalendarModel, StartOfWeekRefreshesOnlyOnAChange) {
    Select(2024, 5, 15);
    calendar->SetStartOfWeek(1);
    EXPECT_EQ(calendar->Col(), 2);
    calendar->SetStartOfWeek(7); // no such weekday
    EXPECT_EQ(calendar->StartOfWeek(), 1);
    EXPECT_TRUE(changes.empty());
}

TEST_F(CnCalendarModel, GregorianPartSettersAndTheirRefusals) {
    Run({
        {"day", At(2024, 5, 15), [](auto& c) { c.SetDay(5); }, At(2024, 5, 5), 1},
        {"same day", At(2024, 5, 15), [](auto& c) { c.SetDay(15); }, At(2024, 5, 15), 0},
        {"day 0", At(2024, 5, 15), [](auto& c) { c.SetDay(0); }, At(2024, 5, 15), 0},
        {"day 31 of 30", At(2024, 4, 15), [](auto& c) { c.SetDay(31); }, At(2024, 4, 15), 0},
        {"month 13", At(2024, 5, 15), [](auto& c) { c.SetMonth(13); }, At(2024, 5, 15), 0},
        {"month -1", At(2024, 5, 15), [](auto& c) { c.SetMonth(-1); }, At(2024, 5, 15), 0},
        {"year 0", At(2024, 5, 15), [](auto& c) { c.SetYear(0); }, At(2024, 5, 15), 0},
        {"index 4", At(2024, 5, 15), [](auto& c) { c.SetDatePart(4, 1); }, At(2024, 5, 15), 0},
        {"31 Jan to Feb", At(2024, 1, 31), [](auto& c) { c.SetMonth(2); }, At(2024, 2, 29), 1},
        {"29 Feb to 2025", At(2024, 2, 29), [](auto& c) { c.SetYear(2025); }, At(2025, 2, 28), 1},
        {"drops the time", At(2024, 5, 15, 13), [](auto& c) { c.SetDay(16); }, At(2024, 5, 16), 1},
        {"same date again", At(2024, 5, 15, 13),
         [](auto& c) { c.SetSelectedDate(At(2024, 5, 15, 13)); }, At(2024, 5, 15, 13), 1},
    });
}

TEST_F(CnCalendarModel, MonthAndYearSteps) {
    Run({
        {"31 Jan +1", At(2023, 1, 31), [](auto& c) { c.ShowNextMonth(); }, At(2023, 2, 28), 1},
        {"31 Mar -1", At(2024, 3, 31), [](auto& c) { c.ShowPrevMonth(); }, At(2024, 2, 29), 1},
        {"15 Dec +1", At(2024, 12, 15), [](auto& c) { c.ShowNextMonth(); }, At(2025, 1, 15), 1},
        {"10 Jan -1", At(2024, 1, 10), [](auto& c) { c.ShowPrevMonth(); }, At(2023, 12, 10), 1},
        {"time dropped", At(2024, 1, 10, 8), [](auto& c) { c.ShowNextMonth(); }, At(2024, 2, 10),
         1},
        {"next year", At(2024, 5, 15), [](auto& c) { c.ShowNextYear(); }, At(2025, 5, 15), 1},
        {"prev year", At(2024, 5, 15), [](auto& c) { c.ShowPrevYear(); }, At(2023, 5, 15), 1},
        {"29 Feb next", At(2024, 2, 29), [](auto& c) { c.ShowNextYear(); }, At(2025, 2, 28), 2},
        {"29 Feb prev", At(2024, 2, 29), [](auto& c) { c.ShowPrevYear(); }, At(2023, 2, 28), 2},
        {"past 9999 year", At(9999, 5, 1), [](auto& c) { c.ShowNextYear(); }, At(9999, 5, 1), 0},
        {"past 9999 month", At(9999, 12, 1), [](auto& c) { c.ShowNextMonth(); }, At(9999, 12, 1),
         0},
        {"before 1 year", At(1, 5, 1), [](auto& c) { c.ShowPrevYear(); }, At(1, 5, 1), 0},
        {"before 1 month", At(1, 1, 20), [](auto& c) { c.ShowPrevMonth(); }, At(1, 1, 20), 0},
    });
    calendar->SetSelectedDate(At(2024, 2, 29));
    changes.clear();
    calendar->ShowNextYear();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].Date, At(2024, 2, 28));
}

TEST_F(CnCalendarModel, LunarPartSetters) {
    Run({
        {"to the leap month", At(2023, 2, 20), [](auto& c) { c.SetcnMonth(-2); }, At(2023, 3, 22),
         1},
        {"back to the regular", At(2023, 3, 22), [](auto& c) { c.SetcnMonth(2); }, At(2023, 2, 20),
         1},
        {"day clamped to 29", At(2023, 3, 21), [](auto& c) { c.SetcnMonth(-2); }, At(2023, 4, 19),
         1},
        {"day 29", At(2023, 2, 10), [](auto& c) { c.SetcnDay(29); }, At(2023, 2, 19), 1},
        {"day 30 of 29", At(2023, 2, 10), [](auto& c) { c.SetcnDay(30); }, At(2023, 2, 10), 0},
        {"day 0", At(2023, 2, 10), [](auto& c) { c.SetcnDay(0); }, At(2023, 2, 10), 0},
        {"month 13", At(2023, 2, 10), [](auto& c) { c.SetcnMonth(13); }, At(2023, 2, 10), 0},
        {"month -13", At(2023, 2, 10), [](auto& c) { c.SetcnMonth(-13); }, At(2023, 2, 10), 0},
        {"year", At(2023, 2, 10), [](auto& c) { c.SetcnYear(2024); }, At(2024, 2, 29), 1},
        {"index 0", At(2023, 2, 10), [](auto& c) { c.SetLunarPart(0, 1); }, At(2023, 2, 10), 0},
        // Lunar dates that do not exist leave the date alone.
        {"no leap third month", At(2023, 2, 10), [](auto& c) { c.SetcnMonth(-3); }, At(2023, 2, 10),
         0},
        {"leap month kept, year lacks it", At(2023, 3, 22), [](auto& c) { c.SetcnYear(2024); },
         At(2023, 3, 22), 0},
        {"year past the tables", At(2023, 2, 10), [](auto& c) { c.SetcnYear(2101); },
         At(2023, 2, 10), 0},
        {"outside the tables", At(1850, 6, 1), [](auto& c) { c.SetcnDay(3); }, At(1850, 6, 1), 0},
    });
    Select(2023, 3, 22);
    calendar->SetcnMonth(-2); // the same leap month
    EXPECT_TRUE(changes.empty());
}

TEST_F(CnCalendarModel, DateRangeStopsSettersAndSteps) {
    calendar->SetMinDate(At(1901, 1, 1));
    calendar->SetMaxDate(At(2050, 12, 31));
    Run({
        {"next month", At(2050, 12, 15), [](auto& c) { c.ShowNextMonth(); }, At(2050, 12, 15), 0},
        {"next year", At(2050, 2, 15), [](auto& c) { c.ShowNextYear(); }, At(2050, 2, 15), 0},
        {"prev year", At(1901, 12, 15), [](auto& c) { c.ShowPrevYear(); }, At(1901, 12, 15), 0},
        {"prev month", At(1901, 1, 31), [](auto& c) { c.ShowPrevMonth(); }, At(1901, 1, 31), 0},
        {"year", At(2024, 5, 15), [](auto& c) { c.SetYear(2051); }, At(2024, 5, 15), 0},
        {"lunar month", At(2050, 12, 20), [](auto& c) { c.SetcnMonth(12); }, At(2050, 12, 20), 0},
        {"inside", At(2050, 11, 15), [](auto& c) { c.ShowNextMonth(); }, At(2050, 12, 15), 1},
        {"stored as given", At(2024, 5, 15), [](auto& c) { c.SetSelectedDate(At(2051, 1, 1)); },
         At(2051, 1, 1), 1},
    });
    calendar->SetMinDate(At(2060, 1, 1)); // past the maximum: the maximum follows
    EXPECT_EQ(calendar->MaxDate(), At(2060, 1, 1));
    calendar->SetMaxDate(At(1950, 1, 1));
    EXPECT_EQ(calendar->MinDate(), At(1950, 1, 1));
}

TEST_F(CnCalendarModel, BadDatesRaiseAndChangeNothing) {
    Select(9999, 6, 1);
    const int col = calendar->Col();
    ExpectConvertError([&] { calendar->SetYear(10000); }, "Invalid argument to date encode");
    for (const DateSerial bad : {std::nan(""), std::numeric_limits<double>::infinity(), 3e6, -7e5})
        ExpectConvertError([&] { calendar->SetSelectedDate(bad); },
                           "Invalid argument to date encode");
    ExpectConvertError([&] { calendar->SetMaxDate(std::nan("")); },
                       "Invalid argument to date encode");
    EXPECT_EQ(Selected(), At(9999, 6, 1));
    EXPECT_EQ(calendar->Col(), col);
    EXPECT_TRUE(changes.empty());
}

TEST_F(CnCalendarModel, LayoutIsReadyWhenOnChangeRuns) {
    Select(2024, 5, 15);
    calendar->SetSelectedDate(At(2024, 6, 30));
    calendar->SetMonth(3);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].FirstCellOffset, -5);
    EXPECT_EQ(changes[0].Col, 0);
    EXPECT_EQ(changes[0].Row, 6);
    EXPECT_EQ(changes[1].FirstCellOffset, -4); // 1 March 2024 is a Friday
    EXPECT_EQ(changes[1].Col, 6);
    EXPECT_EQ(changes[1].Row, 5);
}

TEST_F(CnCalendarModel, UseCurrentDate) {
    calendar->SetSelectedDate(At(2020, 1, 1));
    EXPECT_TRUE(calendar->UseCurrentDate()); // untouched by SetSelectedDate
    calendar->ShowNextMonth();
    EXPECT_TRUE(calendar->UseCurrentDate()); // and by the month steps
    calendar->SetMonth(3);
    EXPECT_FALSE(calendar->UseCurrentDate());
    Forget();
    calendar->SetUseCurrentDate(true);
    EXPECT_EQ(Selected(), At(2024, 5, 15));
    EXPECT_EQ(calendar->Col(), 3);
    EXPECT_EQ(calendar->Row(), 3);
    EXPECT_TRUE(changes.empty());
    calendar->SetcnDay(1);
    EXPECT_FALSE(calendar->UseCurrentDate());
    calendar->SetUseCurrentDate(false); // already false: nothing else changes
    EXPECT_EQ(Selected(), At(2024, 5, 8));
}

TEST_F(CnCalendarModel, CellSizesFollowTheClientArea) {
    EXPECT_EQ(calendar->contentsRect().size(), QSize(469, 235));
    EXPECT_EQ(calendar->DefaultColWidth(), 66);
    EXPECT_EQ(calendar->DefaultRowHeight(), 32);
    calendar->SetGridLineWidth(2);
    calendar->HandleResize(469, 235);
    EXPECT_EQ(calendar->DefaultColWidth(), 65);
    EXPECT_EQ(calendar->DefaultRowHeight(), 31);
    calendar->SetGridLineWidth(1);
    calendar->resize(2 * kWidth, 2 * kHeight);
    EXPECT_EQ(calendar->DefaultColWidth(), (2 * kWidth - 4 - 6) / 7);
    EXPECT_EQ(calendar->DefaultRowHeight(), (2 * kHeight - 4 - 6) / 7);
    calendar->resize(10, 10); // smaller than the lines: empty cells, no negative sizes
    EXPECT_EQ(calendar->DefaultColWidth(), 0);
    EXPECT_EQ(calendar->DefaultRowHeight(), 0);
}

class CnCalendarPicture : public CalendarFixture {
protected:
    QString Write(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

TEST_F(CnCalendarPicture, LoadsClearsAndRefuses) {
    const QString picture = WritePicture("sky.bmp", {600, 300}, QColor(10, 20, 30));
    calendar->SetImgFile(picture);
    EXPECT_EQ(calendar->ImgFile(), picture);

    // A file that is there but no picture raises and keeps the picture that was set.
    const QString text = Write("notes.bmp", "no picture in here");
    // A header that promises far more pixels than any picture may have.
    QByteArray huge = QByteArray::fromHex("424d") + QByteArray(52, '\0');
    huge[10] = 54;
    huge[14] = 40;
    huge[18] = '\x40';
    huge[19] = '\x9c';
    huge[22] = '\x40';
    huge[23] = '\x9c';
    huge[26] = 1;
    huge[28] = 24; // 40000 × 40000, 24 bits
    const QString giant = Write("giant.bmp", huge);
    for (const QString& bad : {text, giant}) {
        try {
            calendar->SetImgFile(bad);
            ADD_FAILURE() << "no error for " << bad.toStdString();
        } catch (const EConvertError& e) {
            EXPECT_NE(std::string(e.what()).find(bad.toStdString()), std::string::npos) << e.what();
        }
        EXPECT_EQ(calendar->ImgFile(), picture);
    }

    calendar->SetImgFile(dir.filePath("missing.bmp"));
    EXPECT_TRUE(calendar->ImgFile().isEmpty());
    calendar->SetImgFile(picture);
    calendar->SetImgFile(dir.path()); // a folder is no file
    EXPECT_TRUE(calendar->ImgFile().isEmpty());
    calendar->SetImgFile(picture);
    calendar->SetImgFile("");
    EXPECT_TRUE(calendar->ImgFile().isEmpty());
    EXPECT_TRUE(changes.empty());
}

} // namespace
} // namespace lunisol::test
