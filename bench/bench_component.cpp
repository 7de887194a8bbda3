// Repaints of the month grid, offscreen: the whole control at the window's size and at four
// times its area, with and without a background picture. For comparison, the same repaint
// when every cell composes the whole background again before it copies its own part.
#include "calendar/DateServices.h"
#include "component/CnCalendar.h"

#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 473;
constexpr int kHeight = 239;

// Composes the whole background for every cell, then paints the cell as usual.
class PerCellCalendar : public TCnCalendar {
public:
    QImage Picture;

protected:
    void PaintCell(QPainter& painter, int col, int row, const QRect& rect,
                   CellState state) override {
        benchmark::DoNotOptimize(ComposeBackdrop(CurrentBackdropLook(), Picture));
        TCnCalendar::PaintCell(painter, col, row, rect, state);
    }
};

QString PicturePath() {
    static QTemporaryDir dir;
    const QString path = dir.filePath("sky.bmp");
    if (!QFile::exists(path)) {
        QImage picture(2 * kWidth, 2 * kHeight, QImage::Format_RGB32);
        QPainter painter(&picture);
        QLinearGradient gradient(0, 0, picture.width(), picture.height());
        gradient.setColorAt(0, QColor(200, 225, 255));
        gradient.setColorAt(1, QColor(255, 245, 220));
        painter.fillRect(picture.rect(), gradient);
        painter.end();
        picture.save(path, "BMP");
    }
    return path;
}

template <typename Calendar>
void Repaint(benchmark::State& state, bool perCell) {
    const int scale = static_cast<int>(state.range(0));
    const bool withPicture = state.range(1) != 0;
    auto calendar = std::make_unique<Calendar>();
    calendar->resize(kWidth * scale, kHeight * scale);
    calendar->show();
    calendar->SetSelectedDate(lunisol::MakeDate(2024, 5, 21));
    if (withPicture)
        calendar->SetImgFile(PicturePath());
    if constexpr (std::is_same_v<Calendar, PerCellCalendar>)
        if (perCell && withPicture)
            calendar->Picture.load(PicturePath());
    QImage target(calendar->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        calendar->render(&target);
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(calendar->width()) + "x" + std::to_string(calendar->height()) +
                   (withPicture ? " picture" : ""));
}

void BM_FullRepaint(benchmark::State& state) { Repaint<TCnCalendar>(state, false); }
void BM_FullRepaintPerCellComposition(benchmark::State& state) {
    Repaint<PerCellCalendar>(state, true);
}

// The same with a mark in every day cell of May 2024 (the worst case of the user's events),
// against the same setup without marks (argument 0).
void BM_FullRepaintWithEventMarks(benchmark::State& state) {
    TCnCalendar calendar;
    calendar.resize(kWidth, kHeight);
    calendar.show();
    calendar.SetSelectedDate(lunisol::MakeDate(2024, 5, 21));
    std::vector<lunisol::CalendarDay> days;
    for (int day = 1; day <= 31; ++day)
        days.push_back(*lunisol::CalendarDay::OfDate(2024, 5, day));
    if (state.range(0) != 0)
        calendar.SetEventDays(days);
    QImage target(calendar.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        calendar.render(&target);
        benchmark::ClobberMemory();
    }
}

// A repaint after the month changed, which composes the background once more.
void BM_RepaintAfterMonthStep(benchmark::State& state) {
    TCnCalendar calendar;
    calendar.resize(kWidth, kHeight);
    calendar.show();
    calendar.SetSelectedDate(lunisol::MakeDate(2024, 5, 21));
    QImage target(calendar.size(), QImage::Format_RGB32);
    bool forward = true;
    for (auto _ : state) {
        forward ? calendar.ShowNextMonth() : calendar.ShowPrevMonth();
        forward = !forward;
        calendar.render(&target);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_FullRepaint)->ArgsProduct({{1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRepaintPerCellComposition)
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRepaintWithEventMarks)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintAfterMonthStep)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
