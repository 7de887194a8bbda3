// The tray's StatusNotifierItem on a session bus of the test's own, with a watcher-and-host
// played by the test on a second connection.
#include "app/tray/DBusMenu.h"
#include "app/widgets/Glyphs.h"
#include "app/tray/StatusNotifierItem.h"
#include "app/tray/Tray.h"
#include "app/tray/TrayCheck.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusVirtualObject>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace lunisol::test {
namespace {

// Runs a TTray and the panel it talks to in one process, over two connections to a private
// dbus-daemon: itemBus carries the item and its menu, hostBus the TestWatcher and the host's
// calls. The watcher's name appearing leads the tray to register and to ask for a host; depending
// on the answer it shows its item or falls back to the QSystemTrayIcon. Both ends share one
// thread, so the tests wait by running the event loop and never block on the other end. The last
// test reads the item as a host would, decoding its properties, pictures and menu from the bus
// replies.
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString kWatcherInterface = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString kMenuInterface = QStringLiteral("com.canonical.dbusmenu");

// What a panel runs: the watcher that items register with, and whether a host shows them.
class TestWatcher : public QDBusVirtualObject {
public:
    explicit TestWatcher(QDBusConnection bus) : FBus(std::move(bus)) {}

    // The first argument of each registration, in order of arrival. Go() does not clear it, so a
    // panel that returns adds a second entry.
    QStringList items;
    // The answer to IsStatusNotifierHostRegistered; set it before Appear() if the tray's first
    // question is to get false.
    bool host = true;

    void Appear() {
        // The object goes up before the name: a tray that reacts to the name at once must find
        // something to answer at the path.
        ASSERT_TRUE(FBus.registerVirtualObject(kWatcherPath, this));
        ASSERT_TRUE(FBus.registerService(TTray::kWatcher));
    }
    void Go() {
        FBus.unregisterService(TTray::kWatcher);
        FBus.unregisterObject(kWatcherPath);
    }
    void HostCame() {
        // Set before the signal goes out, so that a tray asking again on hearing it gets true.
        host = true;
        FBus.send(QDBusMessage::createSignal(kWatcherPath, kWatcherInterface,
                                             QStringLiteral("StatusNotifierHostRegistered")));
    }

    QString introspect(const QString&) const override { return {}; }
    // Returning true means the message is dealt with and Qt sends nothing itself, so each handled
    // call sends its own reply. False leaves the caller with an error reply.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() == QLatin1String("RegisterStatusNotifierItem")) {
            items << message.arguments().value(0).toString();
            connection.send(message.createReply());
            return true;
        }
        // Get carries the interface name as argument 0 and the property name as argument 1.
        if (message.interface() == kProperties && message.member() == QLatin1String("Get") &&
            message.arguments().value(1) == QStringLiteral("IsStatusNotifierHostRegistered")) {
            // Get returns a D-Bus variant, so the bool is wrapped in QDBusVariant; a bare bool
            // would give the reply another signature.
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(host))));
            return true;
        }
        return false;
    }

private:
    QDBusConnection FBus;
};

// Gives each test a bus, a five-entry menu and an icon of its own. The TTray is left to the test,
// because whether the watcher appears before or after it is what several of them are about.
class TrayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With --nofork the daemon stays the child that TearDown() can terminate, and
        // --print-address=1 writes the bus address to the standard output read below.
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"),
                      QStringLiteral("--print-address=1")});
        // A skip here leaves out the test's body but TearDown() still runs, so it has to cope with
        // pointers that were never set.
        if (!daemon.waitForStarted(5000) || !daemon.waitForReadyRead(5000))
            GTEST_SKIP() << "no dbus-daemon to start a bus with";
        const QString address = QString::fromUtf8(daemon.readLine().trimmed());
        // Qt keeps connections by name. Two names give two separate peers on the bus; with one
        // name, item and host would share a connection.
        itemBus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address, QStringLiteral("tray-test-item")));
        hostBus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address, QStringLiteral("tray-test-host")));
        ASSERT_TRUE(itemBus->isConnected() && hostBus->isConnected());
        // The D-Bus structures must be known to the type system before a reply is packed or
        // unpacked with qdbus_cast.
        TStatusNotifierItem::RegisterTypes();
        TDBusMenu::RegisterTypes();
        // The order matters: the menu ids used with Click() count the entries from 1, separator
        // included, so 显示 is 1 and 关闭 is 5.
        show = menu.addAction(QStringLiteral("显示"));
        hide = menu.addAction(QStringLiteral("隐藏"));
        menu.addSeparator();
        about = menu.addAction(QStringLiteral(" 关于"));
        close = menu.addAction(QStringLiteral(" 关闭"));
        icon.setIcon(PictureIcon(TPicture::Tray));
        watcher = std::make_unique<TestWatcher>(*hostBus);
    }
    void TearDown() override {
        // The watcher goes first because it holds a copy of the host's connection.
        // disconnectFromBus() drops the name, but a connection closes only when no QDBusConnection
        // refers to it any more.
        watcher.reset();
        itemBus.reset();
        hostBus.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("tray-test-item"));
        QDBusConnection::disconnectFromBus(QStringLiteral("tray-test-host"));
        daemon.terminate();
        daemon.waitForFinished(5000);
    }

    // A call from the host's side, answered while the item's side runs its events.
    QDBusMessage Call(const QString& service, const QString& path, const QString& interface,
                      const QString& member, const QVariantList& arguments = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, member);
        message.setArguments(arguments);
        // A blocking call would hold the very thread that has to answer for the item, and would
        // end in a timeout.
        const QDBusPendingCall call = hostBus->asyncCall(message);
        EXPECT_TRUE(QTest::qWaitFor([&] { return call.isFinished(); }, 5000)) << S(member);
        // After a timeout this is an invalid message without arguments, which is why the callers
        // read with value(0) and not with at(0).
        return call.reply();
    }
    QVariantMap ItemProperties(const TTray& tray) {
        const QDBusMessage reply = Call(tray.ServiceName(), TTray::kItemPath, kProperties,
                                        QStringLiteral("GetAll"), {kItemInterface});
        // The map arrives as a still packed QDBusArgument, which qdbus_cast unpacks.
        return qdbus_cast<QVariantMap>(reply.arguments().value(0));
    }
    // The menu's entries: "label enabled" or "-" for a separator.
    QStringList MenuEntries(const TTray& tray, uint* revision = nullptr) {
        // Parent 0 is the root, depth -1 asks for all levels, and the empty list asks for all
        // properties. The reply holds the layout's revision, then the root.
        const QDBusMessage reply = Call(tray.ServiceName(), TTray::kMenuPath, kMenuInterface,
                                        QStringLiteral("GetLayout"), {0, -1, QStringList()});
        if (revision)
            *revision = reply.arguments().value(0).toUInt();
        const auto root = qdbus_cast<TMenuLayout>(reply.arguments().value(1));
        QStringList entries;
        for (const QVariant& child : root.Children) {
            // Each child is a variant around a packed structure of its own, so it needs a second
            // unpacking.
            const auto item = qdbus_cast<TMenuLayout>(child.value<QDBusArgument>());
            // A property absent from the reply reads as empty or false, so an entry sent without
            // "enabled" would be listed as off.
            entries << (item.Properties.value(QStringLiteral("type")) == QStringLiteral("separator")
                            ? QStringLiteral("-")
                            : item.Properties.value(QStringLiteral("label")).toString() +
                                  (item.Properties.value(QStringLiteral("enabled")).toBool()
                                       ? QStringLiteral(" on")
                                       : QStringLiteral(" off")));
        }
        return entries;
    }
    void Click(const TTray& tray, int id) {
        // The arguments are entry id, event name, data and timestamp. The data has to be a variant
        // and the timestamp unsigned (0u) to match the method's signature.
        Call(tray.ServiceName(), TTray::kMenuPath, kMenuInterface, QStringLiteral("Event"),
             {id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
    }
    static std::string S(const QString& s) { return s.toStdString(); }

    QProcess daemon;
    std::unique_ptr<QDBusConnection> itemBus, hostBus;
    std::unique_ptr<TestWatcher> watcher;
    QMenu menu;
    QAction *show = nullptr, *hide = nullptr, *about = nullptr, *close = nullptr;
    QSystemTrayIcon icon;
};

// Through appearing, going and coming back, exactly one of item and icon shows; after End()
// neither does.
TEST_F(TrayTest, TheItemFollowsTheWatcherAndNeverShowsWithTheIcon) {
    TTray tray(&icon, &menu, *itemBus);
    // Made after the tray, so it counts only later changes: 1 when the panel comes, 2 when it
    // goes.
    QSignalSpy availability(&tray, &TTray::AvailabilityChanged);
    // No watcher: Qt's icon for an XEmbed tray; offscreen there is none, so no tray at all.
    EXPECT_TRUE(icon.isVisible());
    EXPECT_FALSE(tray.ItemShown());
    EXPECT_FALSE(TrayAvailable());

    watcher->Appear(); // the panel starts after the program
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray.ItemShown(); }, 5000));
    EXPECT_EQ(watcher->items, QStringList{tray.ServiceName()});
    // This blocks, but the dbus-daemon process answers it and not the item's side, so no event
    // loop is needed.
    EXPECT_TRUE(hostBus->interface()->isServiceRegistered(tray.ServiceName()));
    EXPECT_FALSE(icon.isVisible());
    EXPECT_TRUE(TrayAvailable());
    EXPECT_EQ(availability.count(), 1);

    watcher->Go(); // the panel ends
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tray.ItemShown(); }, 5000));
    EXPECT_TRUE(icon.isVisible());
    EXPECT_FALSE(TrayAvailable());
    EXPECT_EQ(availability.count(), 2);

    watcher->Appear(); // and comes back
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray.ItemShown(); }, 5000));
    EXPECT_EQ(watcher->items.size(), 2);
    EXPECT_FALSE(icon.isVisible());

    // Nothing is waited for after End(): the name must be off the bus when it returns. Unlike the
    // panel's end, this does not bring the icon back.
    tray.End(); // the program ends: the item leaves the bus at once
    EXPECT_FALSE(tray.ItemShown());
    EXPECT_FALSE(icon.isVisible());
    EXPECT_FALSE(TrayAvailable());
    EXPECT_FALSE(hostBus->interface()->isServiceRegistered(tray.ServiceName()));
}

TEST_F(TrayTest, AWatcherAtTheStartTakesTheItemAtOnce) {
    watcher->Appear();
    TTray tray(&icon, &menu, *itemBus);
    EXPECT_FALSE(icon.isVisible()); // not even for a moment
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray.ItemShown(); }, 5000));
    EXPECT_FALSE(icon.isVisible());
    EXPECT_EQ(watcher->items, QStringList{tray.ServiceName()});
}

TEST_F(TrayTest, AWatcherWithoutAHostLeavesTheIconUntilAHostComes) {
    watcher->host = false;
    watcher->Appear();
    TTray tray(&icon, &menu, *itemBus);
    // Waits for both: the item registers even without a host, and the icon comes back only once
    // the tray knows that nobody would show the item.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return watcher->items.size() == 1 && icon.isVisible(); }, 5000));
    EXPECT_FALSE(tray.ItemShown());
    EXPECT_FALSE(TrayAvailable());

    // Nothing registers anew here; the host's signal alone has to turn the registered item into a
    // shown one.
    watcher->HostCame();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray.ItemShown(); }, 5000));
    EXPECT_FALSE(icon.isVisible());
    EXPECT_TRUE(TrayAvailable());
}

TEST_F(TrayTest, TheHostReadsTheItemAndItsMenu) {
    watcher->Appear();
    TTray tray(&icon, &menu, *itemBus);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray.ItemShown(); }, 5000));
    tray.SetToolTip(QStringLiteral("Lunisol — 2024年3月10日 农历二月初一"));

    const QVariantMap item = ItemProperties(tray);
    EXPECT_EQ(item.value(QStringLiteral("Id")), QStringLiteral("lunisol"));
    EXPECT_EQ(item.value(QStringLiteral("Title")), QStringLiteral("Lunisol"));
    EXPECT_EQ(item.value(QStringLiteral("Category")), QStringLiteral("ApplicationStatus"));
    EXPECT_EQ(item.value(QStringLiteral("Status")), QStringLiteral("Active"));
    // False tells the host that a click goes to Activate, as at the end of this test, and does not
    // just open the menu.
    EXPECT_EQ(item.value(QStringLiteral("ItemIsMenu")), false);
    EXPECT_EQ(qdbus_cast<QDBusObjectPath>(item.value(QStringLiteral("Menu"))).path(),
              TTray::kMenuPath);
    const auto tip = qdbus_cast<TToolTip>(item.value(QStringLiteral("ToolTip")));
    EXPECT_EQ(tip.Title, QStringLiteral("Lunisol — 2024年3月10日 农历二月初一"));

    // The pictures at the usual sizes, each pixel as A, R, G, B bytes.
    const auto pixmaps = qdbus_cast<TIconPixmaps>(item.value(QStringLiteral("IconPixmap")));
    QList<int> sizes;
    for (const TIconPixmap& p : pixmaps) {
        EXPECT_EQ(p.Width, p.Height);
        // Four bytes a pixel without row padding: the 16 by 16 picture takes 1024 bytes.
        EXPECT_EQ(p.Pixels.size(), qsizetype(p.Width) * p.Height * 4);
        sizes << p.Width;
    }
    EXPECT_EQ(sizes, (QList<int>{16, 22, 24, 32, 48, 64}));
    const QImage picture = PictureImage(TPicture::Tray).convertToFormat(QImage::Format_ARGB32);
    // The source picture is 16 by 16, so it can be compared pixel by pixel with pixmaps[0], the
    // smallest size. The loops below rely on this size.
    ASSERT_EQ(picture.size(), QSize(16, 16));
    int opaque = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // Pixel (3, 2) starts at byte (2 * 16 + 3) * 4 = 140. The cast to uchar matters where
            // char is signed: a byte of 255 would read as -1 and not match qAlpha().
            const auto* bytes =
                reinterpret_cast<const uchar*>(pixmaps[0].Pixels.constData()) + (y * 16 + x) * 4;
            ASSERT_EQ(QList<int>({bytes[0], bytes[1], bytes[2], bytes[3]}),
                      QList<int>({qAlpha(pixel), qRed(pixel), qGreen(pixel), qBlue(pixel)}))
                << x << "," << y;
            opaque += qAlpha(pixel) == 255;
        }
    EXPECT_GT(opaque, 50); // the disc, not an empty picture

    // The menu: the entries of the tray menu, as enabled as they are.
    uint first = 0;
    // The actions for 关于 and 关闭 have a leading space in their text, which the labels on the bus do
    // not.
    EXPECT_EQ(MenuEntries(tray, &first),
              (QStringList{"显示 on", "隐藏 on", "-", "关于 on", "关闭 on"}));
    hide->setEnabled(false);
    uint second = 0;
    EXPECT_EQ(MenuEntries(tray, &second),
              (QStringList{"显示 on", "隐藏 off", "-", "关于 on", "关闭 on"}));
    // The revision has to grow when an entry changes, as a host tells by it that its copy of the
    // layout is old.
    EXPECT_GT(second, first);
    // Before the host shows the menu, its owner brings it up to date.
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [this] { hide->setEnabled(true); });
    // The call reaches the handler connected above, which enables 隐藏 again; the true in the reply
    // tells the host to fetch the layout anew.
    const QDBusMessage update = Call(tray.ServiceName(), TTray::kMenuPath, kMenuInterface,
                                     QStringLiteral("AboutToShow"), {0});
    EXPECT_EQ(update.arguments().value(0), true);
    EXPECT_EQ(MenuEntries(tray)[1], QStringLiteral("隐藏 on"));

    // Clicks run the actions; a disabled entry and an unknown one do nothing.
    QSignalSpy closes(close, &QAction::triggered);
    QSignalSpy shows(show, &QAction::triggered);
    // The two clicks that must do nothing go before the one that works, so once 关闭 has run, they
    // have had their turn and a count of 0 for 显示 means something.
    show->setEnabled(false);
    Click(tray, 1);
    Click(tray, 99);
    Click(tray, 5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closes.count() == 1; }, 5000));
    EXPECT_EQ(shows.count(), 0);

    // A click on the item itself.
    QSignalSpy activations(&tray, &TTray::Activated);
    Call(tray.ServiceName(), TTray::kItemPath, kItemInterface, QStringLiteral("Activate"), {0, 0});
    EXPECT_TRUE(QTest::qWaitFor([&] { return activations.count() == 1; }, 5000));
}

} // namespace
} // namespace lunisol::test
