#include "app/tray/StatusNotifierItem.h"

#include <QDBusMetaType>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QtEndian>

#include <array>

namespace {

// The sizes that panels draw tray icons at, from a 16-pixel bar to a 2x one.
constexpr std::array<int, 6> kIconSizes{16, 22, 24, 32, 48, 64};

TIconPixmap PixmapAt(const QIcon& icon, int size) {
    QImage image = icon.pixmap(QSize(size, size)).toImage();
    if (image.isNull())
        return {};
    if (image.size() != QSize(size, size)) {
        // A small picture grows by whole pixels where it can, so that it stays sharp.
        const bool whole = size % image.width() == 0 && size % image.height() == 0;
        image = image.scaled(size, size, Qt::KeepAspectRatio,
                             whole ? Qt::FastTransformation : Qt::SmoothTransformation);
    }
    image = image.convertToFormat(QImage::Format_ARGB32);
    TIconPixmap pixmap{image.width(), image.height(), {}};
    pixmap.Pixels.resize(qsizetype(image.width()) * image.height() * 4);
    auto* out = reinterpret_cast<uchar*>(pixmap.Pixels.data());
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x, out += 4)
            qToBigEndian(line[x], out);
    }
    return pixmap;
}

} // namespace

QDBusArgument& operator<<(QDBusArgument& argument, const TIconPixmap& pixmap) {
    argument.beginStructure();
    argument << pixmap.Width << pixmap.Height << pixmap.Pixels;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TIconPixmap& pixmap) {
    argument.beginStructure();
    argument >> pixmap.Width >> pixmap.Height >> pixmap.Pixels;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const TToolTip& tip) {
    argument.beginStructure();
    argument << tip.IconName << tip.Pixmaps << tip.Title << tip.Text;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TToolTip& tip) {
    argument.beginStructure();
    argument >> tip.IconName >> tip.Pixmaps >> tip.Title >> tip.Text;
    argument.endStructure();
    return argument;
}

TIconPixmaps IconPixmaps(const QIcon& icon) {
    TIconPixmaps pixmaps;
    for (const int size : kIconSizes) {
        TIconPixmap pixmap = PixmapAt(icon, size);
        if (!pixmap.Pixels.isEmpty())
            pixmaps.append(std::move(pixmap));
    }
    return pixmaps;
}

void TStatusNotifierItem::RegisterTypes() {
    qDBusRegisterMetaType<TIconPixmap>();
    qDBusRegisterMetaType<TIconPixmaps>();
    qDBusRegisterMetaType<TToolTip>();
}

TStatusNotifierItem::TStatusNotifierItem(QObject* object, const QIcon& icon, QDBusObjectPath menu)
    : QDBusAbstractAdaptor(object), FPixmaps(IconPixmaps(icon)), FMenu(std::move(menu)) {
    RegisterTypes();
}

void TStatusNotifierItem::SetToolTip(const QString& text) {
    if (text == FToolTip)
        return;
    FToolTip = text;
    emit NewToolTip();
}

// What the host asks for runs after the reply: a handler may open a modal box, and the host
// must not wait for it.
void TStatusNotifierItem::Activate(int, int) {
    QTimer::singleShot(0, this, [this] {
        if (OnActivate)
            OnActivate();
    });
}

void TStatusNotifierItem::SecondaryActivate(int, int) {}

void TStatusNotifierItem::ContextMenu(int x, int y) {
    QTimer::singleShot(0, this, [this, x, y] {
        if (OnContextMenu)
            OnContextMenu({x, y});
    });
}

void TStatusNotifierItem::Scroll(int, const QString&) {}
