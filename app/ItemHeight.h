#pragma once

#include <QStyledItemDelegate>

// Draws the items of a drop-down list at one fixed height.
class TFixedItemHeight : public QStyledItemDelegate {
public:
    TFixedItemHeight(int height, QObject* parent) : QStyledItemDelegate(parent), FHeight(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), FHeight};
    }

private:
    int FHeight;
};
