#include "app/window/ItemHeight.h"

#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Every row of a list takes the height of a Chinese item, so that the rows stay even in a
// list of numbers too.
const QString kChineseSample = QStringLiteral("正月");
// Above and below the line: Chinese glyphs fill their line, so that rows of just a line's
// height make the characters of neighbouring rows touch.
constexpr int kRowPadding = 2;

int LineHeight(const QFont& font, const QString& text) {
    if (text.isEmpty())
        return 0;
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true);
    layout.endLayout();
    return static_cast<int>(std::ceil(line.height()));
}

} // namespace

int TFixedItemHeight::RowHeight(const QFont& font, const QString& text) {
    return std::max(LineHeight(font, kChineseSample), LineHeight(font, text)) + 2 * kRowPadding;
}

QSize TFixedItemHeight::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const QSize natural = QStyledItemDelegate::sizeHint(option, index);
    const int needed = RowHeight(option.font, index.data(Qt::DisplayRole).toString());
    return {natural.width(), std::max(FHeight, needed)};
}
