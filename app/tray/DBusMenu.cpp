#include "app/tray/DBusMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QDBusMetaType>
#include <QMenu>
#include <QTimer>

QDBusArgument& operator<<(QDBusArgument& argument, const TMenuLayout& item) {
    argument.beginStructure();
    argument << item.Id << item.Properties;
    argument.beginArray(qMetaTypeId<QDBusVariant>());
    for (const QVariant& child : item.Children)
        argument << QDBusVariant(child);
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TMenuLayout& item) {
    argument.beginStructure();
    argument >> item.Id >> item.Properties;
    item.Children.clear();
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        item.Children.append(child.variant());
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const TMenuItemProperties& item) {
    argument.beginStructure();
    argument << item.Id << item.Properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TMenuItemProperties& item) {
    argument.beginStructure();
    argument >> item.Id >> item.Properties;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const TMenuRemovedProperties& item) {
    argument.beginStructure();
    argument << item.Id << item.Names;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TMenuRemovedProperties& item) {
    argument.beginStructure();
    argument >> item.Id >> item.Names;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const TMenuEvent& event) {
    argument.beginStructure();
    argument << event.Id << event.EventId << event.Data << event.Timestamp;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TMenuEvent& event) {
    argument.beginStructure();
    argument >> event.Id >> event.EventId >> event.Data >> event.Timestamp;
    argument.endStructure();
    return argument;
}

void TDBusMenu::RegisterTypes() {
    qDBusRegisterMetaType<TMenuLayout>();
    qDBusRegisterMetaType<TMenuItemProperties>();
    qDBusRegisterMetaType<QList<TMenuItemProperties>>();
    qDBusRegisterMetaType<TMenuRemovedProperties>();
    qDBusRegisterMetaType<QList<TMenuRemovedProperties>>();
    qDBusRegisterMetaType<TMenuEvent>();
    qDBusRegisterMetaType<QList<TMenuEvent>>();
}

TDBusMenu::TDBusMenu(QObject* object, QMenu* menu) : QDBusAbstractAdaptor(object), FMenu(menu) {
    RegisterTypes();
    for (QAction* action : menu->actions())
        connect(action, &QAction::changed, this, [this, action] { Changed(action); });
}

QAction* TDBusMenu::Action(int id) const {
    if (!FMenu || id < 1 || id > FMenu->actions().size())
        return nullptr;
    return FMenu->actions().at(id - 1);
}

bool TDBusMenu::Known(int id) const { return id == 0 || Action(id); }

QVariantMap TDBusMenu::Properties(int id, const QStringList& names) const {
    QVariantMap properties;
    if (id == 0) {
        properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    } else if (const QAction* action = Action(id)) {
        if (action->isSeparator()) {
            properties.insert(QStringLiteral("type"), QStringLiteral("separator"));
        } else {
            // The form's labels carry a leading blank for its own menu's alignment; a host lays
            // out its menu itself. An underscore would mark an access key there.
            properties.insert(QStringLiteral("label"), action->text().trimmed().replace(
                                                           QLatin1Char('_'), QStringLiteral("__")));
            properties.insert(QStringLiteral("enabled"), action->isEnabled());
            if (action->isCheckable()) {
                const QActionGroup* group = action->actionGroup();
                properties.insert(QStringLiteral("toggle-type"), group && group->isExclusive()
                                                                     ? QStringLiteral("radio")
                                                                     : QStringLiteral("checkmark"));
                properties.insert(QStringLiteral("toggle-state"), action->isChecked() ? 1 : 0);
            }
        }
        properties.insert(QStringLiteral("visible"), action->isVisible());
    }
    if (!names.isEmpty()) {
        for (auto it = properties.begin(); it != properties.end();)
            it = names.contains(it.key()) ? std::next(it) : properties.erase(it);
    }
    return properties;
}

uint TDBusMenu::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                          TMenuLayout& layout) {
    layout = {};
    if (!Known(parentId))
        return FRevision; // an empty layout: the entry is gone
    layout.Id = parentId;
    layout.Properties = Properties(parentId, propertyNames);
    if (parentId == 0 && recursionDepth != 0 && FMenu) {
        for (int id = 1; id <= FMenu->actions().size(); ++id)
            layout.Children.append(
                QVariant::fromValue(TMenuLayout{id, Properties(id, propertyNames), {}}));
    }
    return FRevision;
}

QList<TMenuItemProperties> TDBusMenu::GetGroupProperties(const QList<int>& ids,
                                                         const QStringList& propertyNames) {
    QList<TMenuItemProperties> list;
    for (const int id : ids) {
        if (Known(id))
            list.append({id, Properties(id, propertyNames)});
    }
    return list;
}

QDBusVariant TDBusMenu::GetProperty(int id, const QString& name) {
    return QDBusVariant(Properties(id, {}).value(name));
}

void TDBusMenu::Event(int id, const QString& eventId, const QDBusVariant&, uint) {
    QAction* action = Action(id);
    if (!action || eventId != QLatin1String("clicked") || !action->isEnabled())
        return;
    // After the reply: the action may open a modal box, and the host must not wait for it.
    QTimer::singleShot(0, action, [action] { action->trigger(); });
}

QList<int> TDBusMenu::EventGroup(const QList<TMenuEvent>& events) {
    QList<int> errors;
    for (const TMenuEvent& event : events) {
        if (Known(event.Id))
            Event(event.Id, event.EventId, event.Data, event.Timestamp);
        else
            errors.append(event.Id);
    }
    return errors;
}

bool TDBusMenu::AboutToShow(int id) {
    if (id != 0 || !FMenu)
        return false;
    // The menu's owner brings its entries up to date as for its own menu.
    const uint before = FRevision;
    emit FMenu->aboutToShow();
    return FRevision != before;
}

QList<int> TDBusMenu::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) {
    QList<int> updates;
    idErrors.clear();
    for (const int id : ids) {
        if (!Known(id))
            idErrors.append(id);
        else if (AboutToShow(id))
            updates.append(id);
    }
    return updates;
}

void TDBusMenu::Changed(QAction* action) {
    if (!FMenu)
        return;
    const int id = int(FMenu->actions().indexOf(action)) + 1;
    if (id < 1)
        return;
    ++FRevision;
    emit ItemsPropertiesUpdated({{id, Properties(id, {})}}, {});
    emit LayoutUpdated(FRevision, 0);
}
