// SPDX-License-Identifier: GPL-3.0-or-later
// The part of a desktop panel that a program's tray icon meets first: the StatusNotifierItem
// watcher, with a host registered, on the session bus. Prints "item SERVICE" for each icon that
// registers; the test then speaks to that icon as a panel does (its ToolTip, Activate, and its
// menu). Prints "ready" once it owns its name.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QStringList>

#include <cstdio>

namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kPath = QStringLiteral("/StatusNotifierWatcher");

class Watcher : public QDBusVirtualObject
{
public:
    QString introspect(const QString&) const override
    {
        return QStringLiteral(
            "<interface name=\"org.kde.StatusNotifierWatcher\">"
            "<method name=\"RegisterStatusNotifierItem\"><arg type=\"s\" "
            "direction=\"in\"/></method>"
            "<method name=\"RegisterStatusNotifierHost\"><arg type=\"s\" "
            "direction=\"in\"/></method>"
            "<property name=\"RegisteredStatusNotifierItems\" type=\"as\" access=\"read\"/>"
            "<property name=\"IsStatusNotifierHostRegistered\" type=\"b\" access=\"read\"/>"
            "<property name=\"ProtocolVersion\" type=\"i\" access=\"read\"/>"
            "</interface>");
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QString member = message.member();
        if (member == QStringLiteral("RegisterStatusNotifierItem")) {
            QString item = message.arguments().value(0).toString();
            // An item may name only its path; then it is its sender's.
            if (item.startsWith(QLatin1Char('/'))) {
                item = message.service();
            }
            m_items << item;
            std::printf("item %s\n", qPrintable(item));
            std::fflush(stdout);
            return connection.send(message.createReply());
        }
        if (member == QStringLiteral("RegisterStatusNotifierHost")) {
            return connection.send(message.createReply());
        }
        if (member == QStringLiteral("Get")) {
            const QString property = message.arguments().value(1).toString();
            QVariant value;
            if (property == QStringLiteral("IsStatusNotifierHostRegistered")) {
                value = true;
            } else if (property == QStringLiteral("ProtocolVersion")) {
                value = 0;
            } else {
                value = m_items;
            }
            return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
        }
        if (member == QStringLiteral("GetAll")) {
            const QVariantMap all{{QStringLiteral("IsStatusNotifierHostRegistered"), true},
                                  {QStringLiteral("ProtocolVersion"), 0},
                                  {QStringLiteral("RegisteredStatusNotifierItems"), m_items}};
            return connection.send(message.createReply(all));
        }
        return false;
    }

private:
    QStringList m_items;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    Watcher watcher;
    if (!bus.registerVirtualObject(kPath, &watcher) || !bus.registerService(kWatcher)) {
        std::fprintf(stderr, "cannot be the watcher: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
