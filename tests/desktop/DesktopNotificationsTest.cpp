// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/qt/DesktopNotifications.h"

#include "support/PrivateBus.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

// A notification server on a connection of its own to the test's private bus: it records each
// Notify and answers with the capabilities it is given.
class FakeServer : public QDBusVirtualObject
{
public:
    struct Notice
    {
        QString appName;
        uint replaces = 0;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expires = -1;
    };

    explicit FakeServer(QStringList capabilities)
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                              QStringLiteral("notification server"))),
          m_capabilities(std::move(capabilities))
    {
        EXPECT_TRUE(m_bus.registerVirtualObject(kPath, this));
        EXPECT_TRUE(m_bus.registerService(kService));
    }
    ~FakeServer() override
    {
        m_bus.unregisterService(kService);
        m_bus.unregisterObject(kPath);
        QDBusConnection::disconnectFromBus(m_bus.name());
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() == QStringLiteral("GetCapabilities")) {
            ++capabilityQuestions;
            return !answersCapabilities ||
                   connection.send(message.createReply(QVariant(m_capabilities)));
        }
        if (message.member() == QStringLiteral("CloseNotification")) {
            closed.push_back(message.arguments().value(0).toUInt());
            return connection.send(message.createReply());
        }
        if (message.member() != QStringLiteral("Notify")) {
            return false;
        }
        const QList<QVariant> a = message.arguments();
        notices.push_back({a[0].toString(), a[1].toUInt(), a[2].toString(), a[3].toString(),
                           a[4].toString(), a[5].toStringList(),
                           qdbus_cast<QVariantMap>(a[6].value<QDBusArgument>()), a[7].toInt()});
        return connection.send(message.createReply(QVariant(uint(notices.size()))));
    }

    void Emit(const QString& name, const QList<QVariant>& arguments)
    {
        QDBusMessage signal = QDBusMessage::createSignal(kPath, kService, name);
        signal.setArguments(arguments);
        m_bus.send(signal);
    }

    std::vector<Notice> notices;
    std::vector<uint> closed; // the ids CloseNotification was asked for, in order
    int capabilityQuestions = 0;
    bool answersCapabilities = true;

private:
    QDBusConnection m_bus;
    QStringList m_capabilities;
};

class DesktopNotificationsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QCoreApplication::setApplicationName(QStringLiteral("Datelark"));
        QGuiApplication::setDesktopFileName(QStringLiteral("org.datelark.Datelark"));
    }

    desktop::DesktopNotifications Notifications(QDBusConnection bus)
    {
        return {bus, [this](const QString& line) { reports.push_back(line.toStdString()); }};
    }

    std::vector<std::string> reports;
};

TEST_F(DesktopNotificationsTest, SendsTheSummaryAndBodyUnderTheProgramsNameAndIcon)
{
    FakeServer server({QStringLiteral("body"), QStringLiteral("actions")});
    desktop::DesktopNotifications notifications = Notifications(QDBusConnection::sessionBus());

    notifications.Send(nullptr, QStringLiteral("Ann Adams's birthday tomorrow"),
                       QStringLiteral("Thursday, June 13, 2024\nturns 44"));

    ASSERT_TRUE(WaitFor([&] { return !server.notices.empty(); }));
    const FakeServer::Notice& notice = server.notices[0];
    EXPECT_EQ(notice.appName, "Datelark");
    EXPECT_EQ(notice.replaces, 0u);
    EXPECT_EQ(notice.icon, "org.datelark.Datelark");
    EXPECT_EQ(notice.summary, "Ann Adams's birthday tomorrow");
    EXPECT_EQ(notice.body, "Thursday, June 13, 2024\nturns 44");
    ASSERT_GE(notice.actions.size(), 2);
    EXPECT_EQ(notice.actions[0], "default");
    EXPECT_EQ(notice.hints.value(QStringLiteral("desktop-entry")).toString(),
              "org.datelark.Datelark");
    EXPECT_EQ(notice.expires, 0) << "a reminder stays until it is seen";
    EXPECT_TRUE(reports.empty());
}

TEST_F(DesktopNotificationsTest, ABodyIsEscapedOnlyForAServerThatReadsMarkup)
{
    const QString body = QStringLiteral("Brown & Lee <3");
    struct Case
    {
        const char* name;
        QStringList capabilities;
        QString sent;
    };
    const Case cases[] = {
        {"plain text", {QStringLiteral("body")}, body},
        {"markup",
         {QStringLiteral("body"), QStringLiteral("body-markup")},
         QStringLiteral("Brown &amp; Lee &lt;3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeServer server(c.capabilities);
        desktop::DesktopNotifications notifications = Notifications(QDBusConnection::sessionBus());
        notifications.Send(nullptr, QStringLiteral("Brown & Lee anniversary"), body);
        ASSERT_TRUE(WaitFor([&] { return !server.notices.empty(); }));
        EXPECT_EQ(server.notices[0].body, c.sent);
        EXPECT_EQ(server.notices[0].summary, "Brown & Lee anniversary") << "never markup";
    }
}

TEST_F(DesktopNotificationsTest, ItsDefaultActionBringsItsWindowBackAndOtherActionsDoNot)
{
    FakeServer server({QStringLiteral("body"), QStringLiteral("actions")});
    desktop::DesktopNotifications notifications = Notifications(QDBusConnection::sessionBus());
    QWidget window;
    window.show();
    window.hide();
    notifications.Send(&window, QStringLiteral("summary"), QStringLiteral("body"));
    ASSERT_TRUE(WaitFor([&] { return !server.notices.empty(); }));
    const uint id = 1;

    server.Emit(QStringLiteral("ActionInvoked"), {id + 1, QStringLiteral("default")});
    server.Emit(QStringLiteral("ActionInvoked"), {id, QStringLiteral("other")});
    EXPECT_FALSE(WaitFor([&] { return window.isVisible(); }, 200))
        << "another notification, or another action, is not ours";

    server.Emit(QStringLiteral("ActionInvoked"), {id, QStringLiteral("default")});
    EXPECT_TRUE(WaitFor([&] { return window.isVisible(); }));
}

TEST_F(DesktopNotificationsTest, WithoutAServerNothingFailsAndOneLineSaysSoOnce)
{
    desktop::DesktopNotifications notifications = Notifications(QDBusConnection::sessionBus());

    notifications.Send(nullptr, QStringLiteral("one"), QStringLiteral("body"));
    notifications.Send(nullptr, QStringLiteral("two"), QStringLiteral("body"));

    ASSERT_TRUE(WaitFor([&] { return !reports.empty(); }));
    EXPECT_FALSE(WaitFor([&] { return reports.size() > 1; }, 200));
    EXPECT_NE(reports[0].find("no notification server"), std::string::npos) << reports[0];
}

TEST_F(DesktopNotificationsTest, WithoutABusNothingFailsAndOneLineSaysSoOnce)
{
    QDBusConnection none =
        QDBusConnection::connectToBus(QString::fromLatin1(kNoBusAddress), QStringLiteral("none"));
    ASSERT_FALSE(none.isConnected());
    desktop::DesktopNotifications notifications = Notifications(none);

    notifications.Send(nullptr, QStringLiteral("one"), QStringLiteral("body"));
    notifications.Send(nullptr, QStringLiteral("two"), QStringLiteral("body"));

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("no session bus"), std::string::npos) << reports[0];
}

TEST_F(DesktopNotificationsTest, ABodyMarkupReadsAsItIsGoesOutWithoutWaitingForTheServer)
{
    // A server that never says what it reads: the announcement's notification must not wait
    // for it, as the dialog after it waits for the person and the program may end meanwhile.
    FakeServer server({QStringLiteral("body"), QStringLiteral("body-markup")});
    server.answersCapabilities = false;
    desktop::DesktopNotifications notifications = Notifications(QDBusConnection::sessionBus());

    notifications.Send(nullptr, QStringLiteral("Ann Adams's birthday tomorrow"),
                       QStringLiteral("Thursday, June 13, 2024\nturns 44"));

    ASSERT_TRUE(WaitFor([&] { return !server.notices.empty(); }, 1000));
    EXPECT_EQ(server.notices[0].body, "Thursday, June 13, 2024\nturns 44");
    EXPECT_EQ(server.capabilityQuestions, 0);
}

TEST_F(DesktopNotificationsTest, AWithdrawnNotificationIsClosedByTheNumberTheServerGaveIt)
{
    FakeServer server({QStringLiteral("body")});
    desktop::DesktopNotifications notifications = Notifications(QDBusConnection::sessionBus());

    const uint first = notifications.Send(nullptr, QStringLiteral("one"), QStringLiteral("b"));
    ASSERT_TRUE(WaitFor([&] { return server.notices.size() == 1; }));
    notifications.Withdraw(first);
    ASSERT_TRUE(WaitFor([&] { return !server.closed.empty(); }));
    EXPECT_EQ(server.closed, std::vector<uint>{1u});

    // Answered before the server even numbered it: closed as soon as it has a number.
    const uint second = notifications.Send(nullptr, QStringLiteral("two"), QStringLiteral("b"));
    notifications.Withdraw(second);
    ASSERT_TRUE(WaitFor([&] { return server.closed.size() == 2; }));
    EXPECT_EQ(server.closed[1], 2u);

    // One the user closed already is not closed again, and withdrawing twice does nothing.
    const uint third = notifications.Send(nullptr, QStringLiteral("three"), QStringLiteral("b"));
    ASSERT_TRUE(WaitFor([&] { return server.notices.size() == 3; }));
    server.Emit(QStringLiteral("NotificationClosed"), {uint{3}, uint{2}});
    WaitFor([] { return false; }, 100);
    notifications.Withdraw(third);
    notifications.Withdraw(first);
    EXPECT_FALSE(WaitFor([&] { return server.closed.size() > 2; }, 200)) << server.closed.back();
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
}

TEST_F(DesktopNotificationsTest, ItsActionsAreButtonsThatCallTheProgramBack)
{
    FakeServer server({QStringLiteral("body"), QStringLiteral("actions")});
    desktop::DesktopNotifications notifications = Notifications(QDBusConnection::sessionBus());
    int pressed = 0;
    notifications.Send(nullptr, QStringLiteral("summary"), QStringLiteral("body"),
                       {{QStringLiteral("Remind me tomorrow"), [&] { ++pressed; }}});
    notifications.Send(nullptr, QStringLiteral("other"), QStringLiteral("body"));
    ASSERT_TRUE(WaitFor([&] { return server.notices.size() == 2; }));
    ASSERT_EQ(server.notices[0].actions.size(), 4);
    EXPECT_EQ(server.notices[0].actions[3], "Remind me tomorrow");
    EXPECT_EQ(server.notices[1].actions.size(), 2) << "only the default action";

    server.Emit(QStringLiteral("ActionInvoked"), {uint{2}, server.notices[0].actions[2]});
    server.Emit(QStringLiteral("ActionInvoked"), {uint{1}, QStringLiteral("default")});
    EXPECT_FALSE(WaitFor([&] { return pressed != 0; }, 200)) << "not its button";
    server.Emit(QStringLiteral("ActionInvoked"), {uint{1}, server.notices[0].actions[2]});
    EXPECT_TRUE(WaitFor([&] { return pressed == 1; }));
}

} // namespace
