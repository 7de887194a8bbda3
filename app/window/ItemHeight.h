#pragma once

#include <QStyledItemDelegate>

class QFont;
class QString;

// Draws the items of a drop-down list at one fixed height, or taller where the list's font
// needs it: every row holds a whole line of its text, Chinese glyphs included, at any scale.
class TFixedItemHeight : public QStyledItemDelegate {
public:
    TFixedItemHeight(int height, QObject* parent) : QStyledItemDelegate(parent), FHeight(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The height of a row for the text in the font: one line, leading included, over every font
    // that draws a glyph of it (the Chinese ones come from a fallback font with taller lines),
    // with two pixels above and below it.
    static int RowHeight(const QFont& font, const QString& text);

private:
    int FHeight;
};
