#pragma once

#include <QWidget>

#include <array>

class QLabel;
class TCnCalendar;

// A narrow column beside the month grid with the ISO week number (第N周) of each of its week
// rows, taken from the row's Monday; empty beside a row without a day of the month. Each
// number is a label of its own, so that screen readers say it.
class TWeekColumn : public QWidget {
    Q_OBJECT

public:
    TWeekColumn(TCnCalendar* grid, QWidget* parent = nullptr);

    // Follows the grid's month, first weekday and row sizes.
    void Update();
    // The label of a week row (1..6), or the header (0).
    QLabel* Label(int row) const { return FLabels.at(row); }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TCnCalendar* FGrid;
    std::array<QLabel*, 7> FLabels{};
};
