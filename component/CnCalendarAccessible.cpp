/*
 * Presents the calendar grid to screen readers as a table with one accessible object per grid
 * cell, header row included. A factory registered with Qt builds the table for a grid, and the
 * table builds its cells once and keeps them for its whole life. Cells store only their position
 * and ask the grid for text, place and state on each query, so a change of month needs events but
 * no new objects. The two announce functions find the table through Qt and send those events,
 * doing nothing while no reader is active. The factory must be installed before Qt first makes an
 * interface for a grid, since Qt keeps the one it made.
 */
#include "component/CnCalendarAccessible.h"

#include "component/CnCalendar.h"
#include "texts/CellSpeech.h"

#include "calendar/DateServices.h"
#include "calendar/MonthPage.h"

#include <QAccessibleWidget>

#include <array>

using lunisol::DateSerial;

namespace {

class TCalendarTable;

// Stands for a fixed position, not for a day: after a change of month the same object speaks of
// another date, or of none.
class TCalendarCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    TCalendarCell(TCnCalendar* grid, const TCalendarTable* table, int col, int row)
        : FGrid(grid), FTable(table), FCol(col), FRow(row) {}

    bool isValid() const override { return FGrid; }
    // A cell is painted by the grid and has no QObject, which is why events name it by the grid
    // and a child index.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    // A day cell says its whole day, its pillars (and what 蜡月 is) as the description; a header cell its
    // weekday name; an empty cell nothing.
    QString text(QAccessible::Text t) const override {
        if (!FGrid)
            return {};
        lunisol::CalendarDay day;
        if (!DayOf(day))
            return t == QAccessible::Name ? QString::fromStdString(FGrid->CellText(FCol, FRow))
                                          : QString();
        switch (t) {
        case QAccessible::Name: {
            // The selection note belongs to the selected day alone, so other cells pass an empty
            // view.
            const bool selected = isSelected();
            std::string name =
                lunisol::SpokenDay(day, day.Start() == lunisol::Today(), selected,
                                   selected ? FGrid->SelectionNote() : std::string_view());
            if (const std::string events = FGrid->DayEvents(day); !events.empty())
                name += std::string(lunisol::kSpokenPause) + events;
            return QString::fromStdString(name);
        }
        case QAccessible::Description:
            return QString::fromStdString(lunisol::SpokenDescription(day));
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!FGrid)
            return {};
        // CellRect counts from the contents rectangle, so its corner is added before mapping to
        // the screen: with a frame one pixel wide, a cell at (0, 0) starts at (1, 1) in the
        // widget. The table's childAt subtracts the same corner, and the two must stay in step.
        const QRect cell = FGrid->CellRect(FCol, FRow).translated(FGrid->contentsRect().topLeft());
        return {FGrid->mapToGlobal(cell.topLeft()), cell.size()};
    }
    QAccessible::Role role() const override {
        return FRow == 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        lunisol::CalendarDay day;
        s.selectable = s.focusable = DayOf(day);
        s.selected = isSelected();
        // The keyboard focus lies on the grid widget; its current cell counts as focused on the
        // grid's behalf.
        s.focused = s.selected && FGrid && FGrid->hasFocus();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast picks the second base class. Passing plain `this` through void* would hand Qt
        // the address of the wrong base.
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override {
        return FGrid && FGrid->Col() == FCol && FGrid->Row() == FRow;
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return FCol; }
    int rowIndex() const override { return FRow; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    // The date of a day cell; false for the header and the empty cells.
    bool DayOf(lunisol::CalendarDay& day) const {
        if (!FGrid || FGrid->DayOfCell(FCol, FRow) == 0)
            return false;
        // Row 0 is the header, so row 1 is week 0 of the page.
        day = FGrid->Page().DateAt(FCol, FRow - 1);
        return true;
    }

    // Becomes null when the grid is destroyed; the methods that read the grid test it first, as a
    // reader may still hold the cell then.
    QPointer<TCnCalendar> FGrid;
    // Not owned. The table deletes its cells in its destructor, so the pointer holds for a cell's
    // lifetime.
    const TCalendarTable* FTable;
    int FCol;
    int FRow;
};

// Numbers its children row by row from the header: child = row * 7 + column, so column 3 of row 2
// is child 17. Events, FCells and FAnnounced share this numbering.
class TCalendarTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    // FAnnounced starts at the grid's current cell, so that the first move takes the selection
    // from the right one.
    explicit TCalendarTable(TCnCalendar* grid)
        : QAccessibleWidget(grid, QAccessible::Table),
          FAnnounced(grid->Row() * kCols + grid->Col()) {
        for (int row = 0; row < kRows; ++row)
            for (int col = 0; col < kCols; ++col) {
                auto* cell = new TCalendarCell(grid, this, col, row);
                // Registering hands the cell to Qt's cache; the table keeps the id and deletes the
                // cell through it.
                FCells[row * kCols + col] = QAccessible::registerAccessibleInterface(cell);
            }
    }
    ~TCalendarTable() override {
        for (const QAccessible::Id id : FCells)
            QAccessible::deleteAccessibleInterface(id);
    }

    // Takes column before row, as the grid does, and gives null outside the table, so callers can
    // pass on unchecked positions.
    QAccessibleInterface* Cell(int col, int row) const {
        if (col < 0 || col >= kCols || row < 0 || row >= kRows)
            return nullptr;
        return QAccessible::accessibleInterface(FCells[row * kCols + col]);
    }
    TCnCalendar* Grid() const { return static_cast<TCnCalendar*>(widget()); }

    int childCount() const override { return kRows * kCols; }
    QAccessibleInterface* child(int index) const override {
        // Undoes the numbering: 17 % 7 is column 3 and 17 / 7 is row 2.
        return index < 0 || index >= kRows * kCols ? nullptr : Cell(index % kCols, index / kCols);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < kRows * kCols; ++i)
            if (this->child(i) == child)
                return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = Grid()->mapFromGlobal(QPoint(x, y)) - Grid()->contentsRect().topLeft();
        const QPoint cell = Grid()->CellAt(local);
        return Cell(cell.x(), cell.y());
    }
    // The selected cell is where a reader is while the grid has the focus.
    QAccessibleInterface* focusChild() const override {
        return Grid()->hasFocus() ? Cell(Grid()->Col(), Grid()->Row()) : nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Qt's table interface names the row first; the arguments change places here.
    QAccessibleInterface* cellAt(int row, int column) const override { return Cell(column, row); }
    int selectedCellCount() const override { return 1; }
    QList<QAccessibleInterface*> selectedCells() const override {
        return {Cell(Grid()->Col(), Grid()->Row())};
    }
    QString columnDescription(int column) const override {
        return QString::fromStdString(Grid()->CellText(column, 0));
    }
    QString rowDescription(int) const override { return {}; }
    // The selection is a single cell, so no row or column is ever reported as selected, and the
    // requests below to select one return false and change nothing.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int rowCount() const override { return kRows; }
    int columnCount() const override { return kCols; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // The selected cell takes the focus, while the grid has it.
    void AnnounceFocus() {
        if (Grid()->hasFocus())
            Send(QAccessible::Focus, Grid()->Row() * kCols + Grid()->Col());
    }

    // After a change of the selected date. The order keeps a reader from saying stale names:
    // the new cell's name is renewed before it takes the focus, the others' after it left them.
    void AnnounceSelection() {
        const int current = Grid()->Row() * kCols + Grid()->Col();
        Send(QAccessible::NameChanged, current);
        // A new month can put its selected day in the same cell; then the selection has not moved
        // and nothing is removed.
        if (FAnnounced != current)
            Send(QAccessible::SelectionRemove, FAnnounced);
        Send(QAccessible::SelectionAdd, current);
        AnnounceFocus();
        // Every other day cell may say another day, or lose its selection, now.
        for (int i = kCols; i < kRows * kCols; ++i)
            if (i != current)
                Send(QAccessible::NameChanged, i);
        // Stored last, because the removal above needs the previous cell. Going from child 17 to
        // 18 sends the name of 18, removal of 17, addition and focus of 18, then the names of the
        // other children from 7 to 48.
        FAnnounced = current;
    }

private:
    // Sends the event on the grid with a child index, which Qt resolves through the table's
    // child(). The event can live on the stack, as it is needed only during the call.
    void Send(QAccessible::Event type, int child) const {
        QAccessibleEvent event(Grid(), type);
        event.setChild(child);
        QAccessible::updateAccessibility(&event);
    }

    static constexpr int kRows = TCnCalendar::kRows;
    static constexpr int kCols = TCnCalendar::kColumns;
    std::array<QAccessible::Id, kRows * kCols> FCells{};
    int FAnnounced; // the child index of the cell that readers know as the selected one
};

QAccessibleInterface* TCalendarCell::parent() const {
    // Asks Qt for the grid's interface, which gives the table it already holds, or null once the
    // grid is gone.
    return FGrid ? QAccessible::queryAccessibleInterface(FGrid) : nullptr;
}

QAccessibleInterface* TCalendarCell::table() const { return parent(); }

QList<QAccessibleInterface*> TCalendarCell::columnHeaderCells() const {
    if (FRow == 0)
        return {};
    return {FTable->Cell(FCol, 0)};
}

QAccessibleInterface* CalendarFactory(const QString& className, QObject* object) {
    // Qt offers class names from the object's own class upwards, so a subclass of the grid gets
    // this table too. Null leaves the object to other factories. The static cast here and the one
    // in Grid() rest on this test.
    if (className == QLatin1String("TCnCalendar") && object && object->isWidgetType())
        return new TCalendarTable(static_cast<TCnCalendar*>(object));
    return nullptr;
}

// The grid's table while a reader listens; none otherwise, so that no interface is made then.
TCalendarTable* ListenedTable(TCnCalendar* grid) {
    if (!grid || !QAccessible::isActive())
        return nullptr;
    // Gives null if the grid's interface is of another kind, as when it was made before the
    // factory was installed.
    return dynamic_cast<TCalendarTable*>(QAccessible::queryAccessibleInterface(grid));
}

} // namespace

// To be called once the grid's current cell stands on the new date, because the table reads the
// column and row from the grid.
void AnnounceCalendarSelection(TCnCalendar* grid) {
    if (TCalendarTable* table = ListenedTable(grid))
        table->AnnounceSelection();
}

void AnnounceCalendarFocus(TCnCalendar* grid) {
    if (TCalendarTable* table = ListenedTable(grid))
        table->AnnounceFocus();
}

void InstallCnCalendarAccessibility() {
    // The static initialiser runs once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(CalendarFactory);
        return true;
    }();
    (void)installed;
}
