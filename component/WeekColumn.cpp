#include "component/WeekColumn.h"

#include "calendar/MonthPage.h"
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
    const MonthPage& page = FGrid->Page();
    const int mondayCol = page.ColumnOf(1); // an ISO week is counted by its Monday
    const QPoint origin = FGrid->contentsRect().topLeft();
    for (int row = 0; row < TCnCalendar::kRows; ++row) {
        QLabel* label = FLabels[row];
        const QRect cell = FGrid->CellRect(0, row).translated(origin);
        label->setGeometry(0, cell.top(), width(), cell.height());
        if (row == 0)
            continue;
        if (!page.HoldsDay(row - 1)) {
            label->clear();
            label->setAccessibleName({});
            label->setToolTip({});
            continue;
        }
        const int week = IsoWeekNumber(page.DateAt(mondayCol, row - 1).Start());
        const QString spoken = QStringLiteral("第%1周").arg(week);
        label->setText(QString::number(week));
        label->setAccessibleName(spoken);
        label->setToolTip(spoken);
    }
}
