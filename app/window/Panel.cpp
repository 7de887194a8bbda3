#include "app/window/Panel.h"

#include "app/window/FitText.h"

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

QRect TPanel::CaptionRect() const {
    const int inset = frameWidth() + FBorderWidth;
    return rect().adjusted(inset, 0, -inset, 0);
}

QFont TPanel::CaptionFont() const { return FittingFont(font(), FCaption, CaptionRect().width()); }

void TPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (FCaption.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(CaptionFont());
    painter.drawText(CaptionRect(), int(FAlignment) | Qt::TextSingleLine, FCaption);
}
