#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QIcon>
#include <QList>
#include <QString>

#include <functional>

// One picture of an icon as tray hosts take it over D-Bus: ARGB32 pixels in network byte
// order, row by row (signature (iiay)).
struct TIconPixmap {
    int Width = 0;
    int Height = 0;
    QByteArray Pixels;
};
using TIconPixmaps = QList<TIconPixmap>;

// The item's tooltip: icon name, icon pictures, title and text (signature (sa(iiay)ss)).
struct TToolTip {
    QString IconName;
    TIconPixmaps Pixmaps;
    QString Title;
    QString Text;
};

Q_DECLARE_METATYPE(TIconPixmap)
Q_DECLARE_METATYPE(TToolTip)

QDBusArgument& operator<<(QDBusArgument& argument, const TIconPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, TIconPixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& argument, const TToolTip& tip);
const QDBusArgument& operator>>(const QDBusArgument& argument, TToolTip& tip);

// The icon at the sizes that panels draw, so that no host has to scale a small picture.
TIconPixmaps IconPixmaps(const QIcon& icon);

// The program's icon in a StatusNotifierItem host (KDE Plasma, GNOME's AppIndicator
// extension, the panels of Wayland desktops): the org.kde.StatusNotifierItem interface,
// exported on the object that this adaptor is made for. The host's clicks reach the owner
// through the callbacks.
class TStatusNotifierItem : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ Category)
    Q_PROPERTY(QString Id READ Id)
    Q_PROPERTY(QString Title READ Title)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(int WindowId READ WindowId)
    Q_PROPERTY(QString IconThemePath READ NoName)
    Q_PROPERTY(QString IconName READ NoName)
    Q_PROPERTY(QList<TIconPixmap> IconPixmap READ IconPixmap)
    Q_PROPERTY(QString OverlayIconName READ NoName)
    Q_PROPERTY(QList<TIconPixmap> OverlayIconPixmap READ NoPixmaps)
    Q_PROPERTY(QString AttentionIconName READ NoName)
    Q_PROPERTY(QList<TIconPixmap> AttentionIconPixmap READ NoPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ NoName)
    Q_PROPERTY(TToolTip ToolTip READ ToolTip)
    Q_PROPERTY(QDBusObjectPath Menu READ Menu)
    Q_PROPERTY(bool ItemIsMenu READ ItemIsMenu)

public:
    // The D-Bus types must be known before an item or a client marshals them.
    static void RegisterTypes();

    TStatusNotifierItem(QObject* object, const QIcon& icon, QDBusObjectPath menu);

    void SetToolTip(const QString& text);

    std::function<void()> OnActivate;
    std::function<void(QPoint)> OnContextMenu;

    QString Category() const { return QStringLiteral("ApplicationStatus"); }
    QString Id() const { return QStringLiteral("lunisol"); }
    QString Title() const { return QStringLiteral("Lunisol"); }
    QString Status() const { return QStringLiteral("Active"); }
    int WindowId() const { return 0; }
    QString NoName() const { return {}; }
    TIconPixmaps IconPixmap() const { return FPixmaps; }
    TIconPixmaps NoPixmaps() const { return {}; }
    TToolTip ToolTip() const { return {{}, {}, FToolTip, {}}; }
    QDBusObjectPath Menu() const { return FMenu; }
    bool ItemIsMenu() const { return false; } // a click is a click; the menu comes on request

public slots:
    void Activate(int x, int y);
    void SecondaryActivate(int x, int y);
    void ContextMenu(int x, int y);
    void Scroll(int delta, const QString& orientation);

signals:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    void NewStatus(const QString& status);

private:
    TIconPixmaps FPixmaps;
    QDBusObjectPath FMenu;
    QString FToolTip;
};
