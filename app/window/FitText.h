#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

// The largest pixel size, not above the font's own, at which the text fits the width: a text
// too long for its control takes a smaller font instead of losing its end.
inline QFont FittingFont(QFont font, const QString& text, int width, int smallest = 8) {
    while (font.pixelSize() > smallest && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

// The width that a radio button leaves its text, beside its indicator.
inline int RadioTextWidth(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    return button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button).width();
}

// The width of the text in a drop-down list's closed field: its line edit's text area when it
// is editable (a line edit keeps 2 pixels free on either side), else the style's edit field.
inline int ComboTextWidth(const QComboBox* list) {
    if (const QLineEdit* edit = list->lineEdit()) {
        const QMargins margins = edit->textMargins();
        return edit->contentsRect().width() - margins.left() - margins.right() - 4;
    }
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = false;
    return list->style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
        .width();
}
