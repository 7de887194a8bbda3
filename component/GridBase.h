#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QWidget>

class QPainter;

// A small grid of fixed-size cells with one current cell, the base of the month grid.
// Rows before FixedRows() are header rows that the user cannot make current. Every cell is
// prepared before PaintCell (fill, font, pen) the way a selection grid does it: the current
// cell in the highlight colours, header cells in the button face, the others in Color().
class TCustomGrid : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int GridLineWidth READ GridLineWidth WRITE SetGridLineWidth)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor RESET ResetColor)

public:
    struct CellState {
        bool Selected = false;
        bool Focused = false;
        bool Fixed = false;
    };

    // The single sunken border on every side.
    static constexpr int kBorderWidth = 2;

    explicit TCustomGrid(QWidget* parent = nullptr);

    int ColCount() const { return FColCount; }
    int RowCount() const { return FRowCount; }
    int FixedRows() const { return FFixedRows; }
    int DefaultColWidth() const { return FDefaultColWidth; }
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int width);
    int Col() const { return FCol; }
    int Row() const { return FRow; }

    // The background of ordinary cells: the palette's base colour unless set.
    QColor Color() const;
    void SetColor(const QColor& color);
    void ResetColor();

    // The cell's rectangle in client coordinates (the client area starts inside the border).
    QRect CellRect(int col, int row) const;
    // The cell under a point in client coordinates; (-1, -1) outside every cell.
    QPoint CellAt(QPoint clientPos) const;

    QSize sizeHint() const override;

signals:
    void OnClick();

protected:
    void SetGridSize(int cols, int rows, int fixedRows);
    void SetDefaultColWidth(int width);
    void SetDefaultRowHeight(int height);

    // The user's move: makes (col, row) current when it is a cell below the header rows and
    // CanSelectCell allows it; raises no click notification. True when the cell is current
    // afterwards.
    bool MoveCurrentCell(int col, int row);
    // The grid's own move, for a grid whose current cell follows a state of its own: makes a
    // cell below the header rows current without asking CanSelectCell and without a click
    // notification; repaints the cell left and the cell reached.
    void PlaceCurrentCell(int col, int row);
    // Asked before the user's move of the current cell; the base allows every cell.
    virtual bool CanSelectCell(int col, int row);
    // The click notification: after a mouse click on a cell below the header rows and after
    // every keyboard move of the current cell. The base emits OnClick.
    virtual void HandleClick();
    // Draws one prepared cell; the painter is clipped to the cell and set to client coordinates.
    virtual void PaintCell(QPainter& painter, int col, int row, const QRect& rect,
                           CellState state) = 0;
    void InvalidateGrid();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void PaintOneCell(QPainter& painter, int col, int row);
    void PaintLines(QPainter& painter, const QRect& dirty);
    void FocusCell(int col, int row);
    bool IsCell(int col, int row) const;
    int ColExtent() const { return FDefaultColWidth + FGridLineWidth; }
    int RowExtent() const { return FDefaultRowHeight + FGridLineWidth; }

    int FColCount = 5;
    int FRowCount = 5;
    int FFixedRows = 1;
    int FDefaultColWidth = 64;
    int FDefaultRowHeight = 24;
    int FGridLineWidth = 1;
    int FCol = 0;
    int FRow = 1;
    QColor FColor; // invalid: the palette's base colour
    bool FClickPending = false;
};
