#include "component/WeekColumn.h"

#include "calendar/DateServices.h"
#include "calendar/WeekStart.h"
#include "component/CnCalendar.h"

#include <QEvent>
#include <QLabel>

using namespace lunisol;

TWeekColumn::TWeekColumn(TCnCalendar* grid, QWidget* parent) : QWidget(parent), FGrid(grid) {
    setAccessibleName(QStringLiteral("周数"));
    for (size_t row = 0; row < FLabels.size(); ++row) {
        auto* label = new QLabel(this);
        label->setAlignment(Qt::AlignCenter);
        FLabels[row] = label;
    }
    FLabels[0]->setText(QStringLiteral("周"));
    FLabels[0]->setAccessibleName(QStringLiteral("周数"));
    grid->installEventFilter(this);
}

// The rows follow the grid's once it has taken its new size.
bool TWeekColumn::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FGrid && event->type() == QEvent::Resize && !isHidden())
        QMetaObject::invokeMethod(this, &TWeekColumn::Update, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

QSize TWeekColumn::sizeHint() const {
    return {fontMetrics().horizontalAdvance(QStringLiteral("53")) + 8, FGrid->height()};
}

void TWeekColumn::Update() {
    const int year = FGrid->Year();
    const int month = FGrid->Month();
    const DateSerial first = MakeDate(year, month, 1);
    // The column that holds Monday in the grid's week.
    const int mondayCol = (1 - FGrid->StartOfWeek() + 7) % 7;
    const QPoint origin = FGrid->contentsRect().topLeft();
    for (int row = 0; row < TCnCalendar::kRows; ++row) {
        QLabel* label = FLabels[row];
        const QRect cell = FGrid->CellRect(0, row).translated(origin);
        label->setGeometry(0, cell.top(), width(), cell.height());
        if (row == 0)
            continue;
        bool holdsDay = false;
        for (int col = 0; col < TCnCalendar::kColumns; ++col)
            holdsDay = holdsDay || FGrid->DayOfCell(col, row) != 0;
        if (!holdsDay) {
            label->clear();
            label->setAccessibleName({});
            label->setToolTip({});
            continue;
        }
        const int n = mondayCol + FGrid->FirstCellOffset() + 7 * (row - 1);
        const int week = IsoWeekNumber(first + n - 1);
        const QString spoken = QStringLiteral("第%1周").arg(week);
        label->setText(QString::number(week));
        label->setAccessibleName(spoken);
        label->setToolTip(spoken);
    }
}
