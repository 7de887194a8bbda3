#include "app/window/FocusRing.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace {

class TFocusRing : public QObject {
public:
    explicit TFocusRing(QWidget* control) : QObject(control), FControl(control) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != FControl || event->type() != QEvent::Paint || FPainting ||
            !FControl->hasFocus())
            return false;
        // The control's own painting first, then the ring over it.
        FPainting = true;
        QCoreApplication::sendEvent(FControl, event);
        FPainting = false;
        QPainter painter(FControl);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(FControl->palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(FControl->rect()).adjusted(1, 1, -1, -1), 3, 3);
        return true;
    }

private:
    QWidget* FControl;
    bool FPainting = false;
};

} // namespace

void ShowFocusRing(QWidget* control) { control->installEventFilter(new TFocusRing(control)); }
