#include "app/Panel.h"

#include <QPainter>
#include <QStyleOption>

#include <algorithm>

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
}

void TPanel::setCaption(const QString& caption) {
    if (caption == FCaption)
        return;
    FCaption = caption;
    // Screen readers read a panel by its caption.
    setAccessibleName(caption);
    update();
}

void TPanel::setAlignment(Qt::Alignment alignment) {
    FAlignment = alignment;
    update();
}

void TPanel::setBorderWidth(int width) {
    FBorderWidth = std::max(width, 0);
    update();
}

void TPanel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The background that a style sheet may give the panel.
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.end();
    QFrame::paintEvent(event);

    if (FCaption.isEmpty())
        return;
    painter.begin(this);
    painter.setPen(palette().color(foregroundRole()));
    const int inset = frameWidth() + FBorderWidth;
    painter.drawText(rect().adjusted(inset, 0, -inset, 0), int(FAlignment) | Qt::TextSingleLine,
                     FCaption);
}
