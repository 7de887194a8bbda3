#include "app/Panel.h"

#include <QPainter>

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
    QFrame::paintEvent(event);
    if (FCaption.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const int inset = frameWidth() + FBorderWidth;
    painter.drawText(rect().adjusted(inset, 0, -inset, 0), int(FAlignment) | Qt::TextSingleLine,
                     FCaption);
}
