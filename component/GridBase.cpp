/*
 * Draws a grid of equally sized cells and moves one current cell through it by mouse and keyboard.
 * Cell geometry is kept in client coordinates, which start inside the border, so painting, hit
 * testing and repaint requests shift by contentsRect().topLeft(). User input goes through
 * MoveCurrentCell, which asks the subclass, and then PlaceCurrentCell, which stores the cell and
 * requests the repaints; HandleClick reports the click as a separate step. paintEvent lays down
 * the border, background and line colour first and the cells on top, so the lines are what the
 * cells leave uncovered.
 */
#include "component/GridBase.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>

TCustomGrid::TCustomGrid(QWidget* parent) : QWidget(parent) {
    setContentsMargins(kBorderWidth, kBorderWidth, kBorderWidth, kBorderWidth);
    setFocusPolicy(Qt::StrongFocus);
    // Every pixel is painted by paintEvent: the cells, the lines, the rest and the border.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TCustomGrid::SetGridLineWidth(int width) {
    // Clamped before the comparison, so -3 on a grid without lines counts as unchanged and causes
    // no repaint.
    width = std::max(width, 0);
    if (width == FGridLineWidth)
        return;
    FGridLineWidth = width;
    InvalidateGrid();
}

QColor TCustomGrid::Color() const {
    // The palette is read on each call, so a grid without a colour of its own follows a palette
    // change.
    return FColor.isValid() ? FColor : palette().color(QPalette::Base);
}

void TCustomGrid::SetColor(const QColor& color) {
    FColor = color;
    InvalidateGrid();
}

void TCustomGrid::ResetColor() { SetColor(QColor()); }

QRect TCustomGrid::CellRect(int col, int row) const {
    if (!IsCell(col, row))
        return {};
    return {col * ColExtent(), row * RowExtent(), FDefaultColWidth, FDefaultRowHeight};
}

QPoint TCustomGrid::CellAt(QPoint clientPos) const {
    // A grid line belongs to the cell before it.
    if (clientPos.x() < 0 || clientPos.y() < 0 || ColExtent() <= 0 || RowExtent() <= 0)
        return {-1, -1};
    // With columns 64 wide and a line of 1 the extent is 65: x = 64, the line, gives column 0 and
    // x = 65 gives column 1. The check above prevents a division by zero and keeps out small
    // negative positions, which would round towards 0 and hit the first cell.
    const int col = clientPos.x() / ColExtent();
    const int row = clientPos.y() / RowExtent();
    if (!IsCell(col, row))
        return {-1, -1};
    return {col, row};
}

QSize TCustomGrid::sizeHint() const {
    // The line after the last column and row is counted too: the default sizes give 5 * 65 + 4 =
    // 329 by 5 * 25 + 4 = 129.
    return {FColCount * ColExtent() + 2 * kBorderWidth, FRowCount * RowExtent() + 2 * kBorderWidth};
}

void TCustomGrid::SetGridSize(int cols, int rows, int fixedRows) {
    FColCount = std::max(cols, 1);
    FRowCount = std::max(rows, 1);
    // At least one row stays below the header rows, so the clamp of FRow has a valid range: 3 rows
    // with 5 fixed ones become 2 fixed, and the current row becomes 2.
    FFixedRows = std::clamp(fixedRows, 0, FRowCount - 1);
    FCol = std::min(FCol, FColCount - 1);
    FRow = std::clamp(FRow, FFixedRows, FRowCount - 1);
    InvalidateGrid();
}

void TCustomGrid::SetDefaultColWidth(int width) {
    FDefaultColWidth = std::max(width, 0);
    InvalidateGrid();
}

void TCustomGrid::SetDefaultRowHeight(int height) {
    FDefaultRowHeight = std::max(height, 0);
    InvalidateGrid();
}

bool TCustomGrid::MoveCurrentCell(int col, int row) {
    // CanSelectCell comes last, so from here it is asked only about existing cells below the
    // header rows. A move to the cell that is already current also returns true, though
    // PlaceCurrentCell then does nothing.
    if (!IsCell(col, row) || row < FFixedRows || !CanSelectCell(col, row))
        return false;
    PlaceCurrentCell(col, row);
    return true;
}

void TCustomGrid::PlaceCurrentCell(int col, int row) {
    if (!IsCell(col, row) || row < FFixedRows || (col == FCol && row == FRow))
        return;
    const QPoint origin = contentsRect().topLeft();
    // update() takes widget coordinates, hence the shift. The old cell must be requested before
    // FCol and FRow change, or its highlight could stay on screen.
    update(CellRect(FCol, FRow).translated(origin));
    FCol = col;
    FRow = row;
    update(CellRect(FCol, FRow).translated(origin));
}

bool TCustomGrid::CanSelectCell(int, int) { return true; }

void TCustomGrid::HandleClick() { emit OnClick(); }

void TCustomGrid::InvalidateGrid() { update(); }

bool TCustomGrid::IsCell(int col, int row) const {
    return col >= 0 && col < FColCount && row >= 0 && row < FRowCount;
}

void TCustomGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The border lies outside the contents rectangle, so it has to be drawn before the clip is
    // set.
    qDrawWinPanel(&painter, rect(), palette(), true);

    const QRect client = contentsRect();
    painter.setClipRect(client);
    painter.translate(client.topLeft());
    // The event's rectangle is in widget coordinates: with a border of 2, one that starts at (2,
    // 2) starts at (0, 0) here.
    const QRect dirty = event->rect().translated(-client.topLeft()) & QRect({0, 0}, client.size());
    PaintLines(painter, dirty);

    const QRect cells = QRect({0, 0}, client.size());
    for (int row = 0; row < FRowCount; ++row)
        for (int col = 0; col < FColCount; ++col) {
            const QRect r = CellRect(col, row);
            if (r.intersects(dirty) && r.intersects(cells))
                PaintOneCell(painter, col, row);
        }
}

// The lines between the cells in the button face; outside the cells the ordinary background.
void TCustomGrid::PaintLines(QPainter& painter, const QRect& dirty) {
    const QRect grid(0, 0, FColCount * ColExtent(), FRowCount * RowExtent());
    painter.fillRect(dirty, Color());
    painter.fillRect(dirty & grid, palette().color(QPalette::Button));
}

void TCustomGrid::PaintOneCell(QPainter& painter, int col, int row) {
    const QRect r = CellRect(col, row);
    const QPalette& pal = palette();
    CellState state;
    state.Selected = col == FCol && row == FRow;
    state.Focused = state.Selected && hasFocus();
    state.Fixed = row < FFixedRows;

    // Confines the clip, font, pen and brush to this cell, so that what PaintCell sets does not
    // carry over to the header edges, the focus ring or the next cell.
    painter.save();
    painter.setClipRect(r, Qt::IntersectClip);
    painter.setFont(font());
    if (state.Selected) {
        painter.setBrush(pal.color(QPalette::Highlight));
        painter.setPen(pal.color(QPalette::HighlightedText));
    } else {
        painter.setBrush(state.Fixed ? pal.color(QPalette::Button) : Color());
        painter.setPen(pal.color(QPalette::Text));
    }
    painter.fillRect(r, painter.brush());
    PaintCell(painter, col, row, r, state);
    painter.restore();

    if (state.Fixed) {
        // The raised inner edge of a header cell.
        painter.fillRect(r.left(), r.top(), r.width(), 1, pal.color(QPalette::Light));
        painter.fillRect(r.left(), r.top(), 1, r.height(), pal.color(QPalette::Light));
        painter.fillRect(r.left(), r.bottom(), r.width(), 1, pal.color(QPalette::Dark));
        painter.fillRect(r.right(), r.top(), 1, r.height(), pal.color(QPalette::Dark));
    }
    if (state.Focused) {
        // A solid ring in the text colour inside the selected cell, whatever fill the cell
        // took: a dotted XOR line is lost in both light and dark palettes.
        painter.save();
        painter.setPen(QPen(pal.color(QPalette::Text), 2));
        painter.setBrush(Qt::NoBrush);
        // Inset by 2 with a pen 2 wide, the ring covers the band from 1 to 3 pixels inside the
        // cell's edge.
        painter.drawRect(QRectF(r).adjusted(2, 2, -2, -2));
        painter.restore();
    }
}

void TCustomGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint cell = CellAt(event->position().toPoint() - contentsRect().topLeft());
    if (cell.x() < 0 || cell.y() < FFixedRows)
        return;
    MoveCurrentCell(cell.x(), cell.y());
    // The click is reported on release. The flag is set even when CanSelectCell refused the move,
    // so HandleClick can run with the current cell unchanged.
    FClickPending = true;
}

void TCustomGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !FClickPending) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Cleared before HandleClick, so that a handler running its own event loop does not find the
    // old press still pending.
    FClickPending = false;
    HandleClick();
}

void TCustomGrid::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    int col = FCol;
    int row = FRow;
    switch (event->key()) {
    case Qt::Key_Left: --col; break;
    case Qt::Key_Right: ++col; break;
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    case Qt::Key_Home:
        col = 0;
        if (ctrl)
            row = FFixedRows;
        break;
    case Qt::Key_End:
        col = FColCount - 1;
        if (ctrl)
            row = FRowCount - 1;
        break;
    case Qt::Key_PageUp: row = FFixedRows; break;
    case Qt::Key_PageDown: row = FRowCount - 1; break;
    default: QWidget::keyPressEvent(event); return;
    }
    // Left in column 0 gives -1, which is clamped back to the current cell, so no click is raised;
    // the key is still accepted.
    col = std::clamp(col, 0, FColCount - 1);
    row = std::clamp(row, 0, FRowCount - 1);
    if (col != FCol || row != FRow)
        FocusCell(col, row);
    event->accept();
}

void TCustomGrid::FocusCell(int col, int row) {
    MoveCurrentCell(col, row);
    HandleClick();
}

void TCustomGrid::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange ||
        event->type() == QEvent::StyleChange)
        InvalidateGrid();
    QWidget::changeEvent(event);
}
