#pragma once

#include "component/CnCalendar.h"
#include "TestSupport.h"

#include <QImage>
#include <QPoint>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace lunisol::test {

// A calendar of the window's size on a fixed today, Wednesday 15 May 2024, with its
// OnChange and OnClick calls recorded.
class CalendarFixture : public CleanServices {
protected:
    static constexpr int kWidth = 473;
    static constexpr int kHeight = 239;

    struct Change {
        DateSerial Date;
        int32_t FirstCellOffset;
        int Col, Row;
    };

    void SetUp() override {
        SetClock([] { return At(2024, 5, 15, 10, 30); });
        calendar = std::make_unique<TCnCalendar>();
        calendar->resize(kWidth, kHeight);
        calendar->show();
        QObject::connect(calendar.get(), &TCnCalendar::OnChange, [this](TCnCalendar* sender) {
            EXPECT_EQ(sender, calendar.get());
            changes.push_back(
                {sender->SelectedDate(), sender->FirstCellOffset(), sender->Col(), sender->Row()});
        });
        QObject::connect(calendar.get(), &TCustomGrid::OnClick, [this] { ++clicks; });
    }

    // Selects a date and forgets the notifications so far.
    void Select(int y, int m, int d) {
        calendar->SetSelectedDate(At(y, m, d));
        Forget();
    }
    void Forget() {
        changes.clear();
        clicks = 0;
    }
    DateSerial Selected() const { return calendar->SelectedDate(); }
    // A picture file of one colour in a folder of the test's own.
    QString WritePicture(const char* name, QSize size, QColor color) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(color);
        return SavePicture(name, picture);
    }
    QString SavePicture(const char* name, const QImage& picture) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(picture.save(path, "BMP"));
        return path;
    }
    // The middle of a cell in the widget's coordinates.
    QPoint CellCentre(int col, int row) const {
        return calendar->CellRect(col, row).center() + calendar->contentsRect().topLeft();
    }

    QTemporaryDir dir;
    std::unique_ptr<TCnCalendar> calendar;
    std::vector<Change> changes;
    int clicks = 0;
};

} // namespace lunisol::test
