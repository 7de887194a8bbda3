#include "app/widgets/FirstFrame.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Watches the window for its first show, then its native window for the first expose.
class TFirstFrame : public QObject {
public:
    TFirstFrame(QWidget* window, std::function<void()> then)
        : QObject(window), FWindow(window), FThen(std::move(then)) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == FWindow && event->type() == QEvent::Show) {
            FWindow->removeEventFilter(this);
            if (QWindow* native = FWindow->windowHandle())
                native->installEventFilter(this);
            QTimer::singleShot(1000, this, FThen);
        } else if (event->type() == QEvent::Expose && watched == FWindow->windowHandle() &&
                   FWindow->windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, FThen);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* FWindow;
    std::function<void()> FThen;
};

} // namespace

void AfterFirstFrame(QWidget* window, std::function<void()> then) {
    new TFirstFrame(window, std::move(then));
}
