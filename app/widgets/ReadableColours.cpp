#include "app/widgets/ReadableColours.h"

#include "component/QtColor.h"
#include "component/look/Contrast.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

using namespace lunisol;

namespace {

constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive};

// A fill of the form's own that contradicts the desktop (light on dark, dark on light)
// becomes the desktop's colour tinted with it.
void FollowDesktop(QPalette& palette, const QPalette& desktop, QPalette::ColorRole fill) {
    for (const QPalette::ColorGroup group : kGroups) {
        if (!palette.isBrushSet(group, fill))
            continue;
        const TColor own = ToTColor(palette.color(group, fill));
        const TColor theirs = ToTColor(desktop.color(group, fill));
        if (IsDark(own) != IsDark(theirs))
            palette.setColor(group, fill, ToQColor(Mix(theirs, own, 0.22)));
    }
}

void MakeReadable(QPalette& palette, QPalette::ColorRole text, QColor behind,
                  QPalette::ColorGroup group) {
    const TColor ink = ToTColor(palette.color(group, text));
    const TColor readable = Readable(ink, ToTColor(behind));
    if (readable != ink)
        palette.setColor(group, text, ToQColor(readable));
}

void Adapt(QWidget* widget) {
    QPalette palette = widget->palette();
    const QPalette desktop = QApplication::palette(widget);
    for (const auto fill : {QPalette::Window, QPalette::Base, QPalette::Button})
        FollowDesktop(palette, desktop, fill);
    if (palette != widget->palette())
        widget->setPalette(palette); // before the texts: BackgroundBehind reads it
    for (const QPalette::ColorGroup group : kGroups) {
        MakeReadable(palette, QPalette::WindowText, BackgroundBehind(widget), group);
        MakeReadable(palette, QPalette::Text, palette.color(group, QPalette::Base), group);
        MakeReadable(palette, QPalette::ButtonText, palette.color(group, QPalette::Button), group);
    }
    if (palette != widget->palette())
        widget->setPalette(palette);
    // The children after their parent, whose colours they inherit.
    for (QObject* child : widget->children())
        if (child->isWidgetType())
            Adapt(static_cast<QWidget*>(child));
}

} // namespace

QColor BackgroundBehind(const QWidget* widget) {
    const QWidget* w = widget;
    while (!w->isWindow() && !w->autoFillBackground() && w->parentWidget())
        w = w->parentWidget();
    return w->palette().color(QPalette::Window);
}

void MakeColoursReadable(QWidget* root) { Adapt(root); }
