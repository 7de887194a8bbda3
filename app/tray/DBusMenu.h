#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusVariant>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

class QAction;
class QMenu;

// An entry of the menu's layout with its children, each child in a variant (signature
// (ia{sv}av)).
struct TMenuLayout {
    int Id = 0;
    QVariantMap Properties;
    QVariantList Children;
};
// An entry's properties (signature (ia{sv})).
struct TMenuItemProperties {
    int Id = 0;
    QVariantMap Properties;
};
// Names of properties that an entry no longer has (signature (ias)).
struct TMenuRemovedProperties {
    int Id = 0;
    QStringList Names;
};
// One of several events (signature (isvu)).
struct TMenuEvent {
    int Id = 0;
    QString EventId;
    QDBusVariant Data;
    uint Timestamp = 0;
};

Q_DECLARE_METATYPE(TMenuLayout)
Q_DECLARE_METATYPE(TMenuItemProperties)
Q_DECLARE_METATYPE(TMenuRemovedProperties)
Q_DECLARE_METATYPE(TMenuEvent)

QDBusArgument& operator<<(QDBusArgument& argument, const TMenuLayout& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, TMenuLayout& item);
QDBusArgument& operator<<(QDBusArgument& argument, const TMenuItemProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, TMenuItemProperties& item);
QDBusArgument& operator<<(QDBusArgument& argument, const TMenuRemovedProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, TMenuRemovedProperties& item);
QDBusArgument& operator<<(QDBusArgument& argument, const TMenuEvent& event);
const QDBusArgument& operator>>(const QDBusArgument& argument, TMenuEvent& event);

// A QMenu offered to a tray host over com.canonical.dbusmenu: entry i + 1 is the menu's
// action i (the root is 0), with its label, enabled state and visibility, separators as
// such. A click runs the action; a change of an action is announced at once.
class TDBusMenu : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ Version)
    Q_PROPERTY(QString TextDirection READ TextDirection)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(QStringList IconThemePath READ IconThemePath)

public:
    static void RegisterTypes();

    TDBusMenu(QObject* object, QMenu* menu);

    uint Version() const { return 3; }
    QString TextDirection() const { return QStringLiteral("ltr"); }
    QString Status() const { return QStringLiteral("normal"); }
    QStringList IconThemePath() const { return {}; }

public slots:
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                   TMenuLayout& layout);
    QList<TMenuItemProperties> GetGroupProperties(const QList<int>& ids,
                                                  const QStringList& propertyNames);
    QDBusVariant GetProperty(int id, const QString& name);
    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    QList<int> EventGroup(const QList<TMenuEvent>& events);
    bool AboutToShow(int id);
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

signals:
    void ItemsPropertiesUpdated(const QList<TMenuItemProperties>& updatedProps,
                                const QList<TMenuRemovedProperties>& removedProps);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    QAction* Action(int id) const; // nullptr for the root and for an unknown id
    QVariantMap Properties(int id, const QStringList& names) const;
    void Changed(QAction* action);
    bool Known(int id) const;

    QPointer<QMenu> FMenu;
    uint FRevision = 1;
};
