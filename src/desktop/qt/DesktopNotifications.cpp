// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/qt/DesktopNotifications.h"

#include "framework/qt/Text.h"
#include "text/Catalogue.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QMainWindow>
#include <QStringList>
#include <QVariantMap>

#include <cstdio>

namespace desktop {

namespace {

// Sends notifications to the desktop's server over D-Bus without blocking, and acts on the signals
// that come back. Send records a notification under the program's own number and Notify passes it
// on, after a question about markup where the body needs one. The server's number arrives later
// and is stored beside ours; signals carry the server's number, which OursOf translates back.
// Withdraw, a failed call and the server's closing signal end in Forget, which drops the record.
// All of this relies on a running event loop.
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// The key the notification specification reserves for a click on the notification itself.
const QString kDefaultAction = QStringLiteral("default");
// The program's own actions are named by their place in the list it was given.
const QString kActionPrefix = QStringLiteral("action-");

// A server that has not answered by then will not show anything in time either.
constexpr int kAnswerMs = 5000;

// Never expires: a reminder waits until the user has seen it, and is withdrawn once answered.
constexpr int kNeverExpires = 0;

} // namespace

DesktopNotifications::DesktopNotifications(QDBusConnection bus,
                                           std::function<void(const QString&)> report)
    : m_bus(std::move(bus)), m_report(std::move(report))
{
}

DesktopNotifications& DesktopNotifications::Program()
{
    // Created at the first call and never deleted, so no destructor runs at exit, when Qt's
    // application object may be gone already.
    static auto* program =
        new DesktopNotifications(QDBusConnection::sessionBus(), [](const QString& line) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                         qPrintable(line));
        });
    return *program;
}

uint DesktopNotifications::Send(QWidget* window, const QString& summary, const QString& body,
                                std::vector<Action> actions)
{
    // Taken before the bus is checked, so the caller gets a number even when nothing is sent;
    // Withdraw then finds no record and does nothing. The first number is 1, which leaves 0 free
    // to mean none.
    const uint notification = ++m_lastNumber;
    if (!m_bus.isConnected()) {
        Report(QStringLiteral("no session bus, so no desktop notifications (%1)")
                   .arg(m_bus.lastError().message()));
        return notification;
    }
    // Connected before the first notification goes out, so that no click or closing is missed.
    Subscribe();
    // The record must exist before Notify runs, which gives up on a number it cannot find.
    m_sent[notification] = {window, std::move(actions)};
    // "Ann turns 40" is unchanged by escaping and goes out directly; "Tom & Ann" changes, so the
    // server is asked first.
    const QString escaped = body.toHtmlEscaped();
    if (escaped == body) {
        // Read as markup or as plain text, the body says the same: no need to ask first.
        Notify(notification, summary, body);
        return notification;
    }
    // Whether the server reads markup decides how the body must be written; it is asked each
    // time, as the server may have been replaced since.
    const QDBusMessage capabilities = QDBusMessage::createMethodCall(
        kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(capabilities, kAnswerMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, notification, summary, body, escaped](QDBusPendingCallWatcher* finished) {
                // Deleted later, not here: the watcher is still emitting the signal that runs this
                // code.
                finished->deleteLater();
                const QDBusPendingReply<QStringList> reply = *finished;
                if (reply.isError()) {
                    Report(
                        QStringLiteral("no notification server (%1)").arg(reply.error().message()));
                    Forget(notification);
                    return;
                }
                const bool markup = reply.value().contains(QStringLiteral("body-markup"));
                // The notification may have been withdrawn during the wait; Notify checks for
                // that.
                Notify(notification, summary, markup ? escaped : body);
            });
    return notification;
}

void DesktopNotifications::Withdraw(uint notification)
{
    const auto found = m_sent.find(notification);
    if (found == m_sent.end()) {
        return;
    }
    // Without the server's number there is nothing to close yet, so the wish is only noted. The
    // record has to stay for the pending answer to find it.
    if (found->second.serverId == 0) {
        found->second.withdrawn = true; // closed when the server has told its number
        return;
    }
    Close(found->second.serverId);
    Forget(notification);
}

void DesktopNotifications::Notify(uint notification, const QString& summary, const QString& body)
{
    const auto found = m_sent.find(notification);
    if (found == m_sent.end()) {
        return;
    }
    if (found->second.withdrawn) {
        Forget(notification); // answered before it could even be sent
        return;
    }
    const QString id = QGuiApplication::desktopFileName();
    QVariantMap hints;
    if (!id.isEmpty()) {
        hints.insert(QStringLiteral("desktop-entry"), id);
    }
    // The server expects one flat list of key and label in turn. A single button "Later" gives:
    // default, Show, action-0, Later.
    QStringList actions{kDefaultAction, framework::Translated(Catalogue::Mark("Show"))};
    for (size_t i = 0; i < found->second.actions.size(); ++i) {
        actions << kActionPrefix + QString::number(i) << found->second.actions[i].label;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // The 0 after the name is the number of a notification to replace; 0 asks for a new one.
    call << QCoreApplication::applicationName() << uint{0} << id << summary << body << actions
         << hints << kNeverExpires;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kAnswerMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, notification](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusPendingReply<uint> reply = *finished;
                if (reply.isError()) {
                    const bool none = reply.error().type() == QDBusError::ServiceUnknown;
                    Report((none ? QStringLiteral("no notification server (%1)")
                                 : QStringLiteral("the notification server refused a "
                                                  "notification (%1)"))
                               .arg(reply.error().message()));
                    Forget(notification);
                    return;
                }
                const auto sent = m_sent.find(notification);
                if (sent == m_sent.end()) {
                    return;
                }
                sent->second.serverId = reply.value();
                // Withdrawn while the call was under way: only now is the number known that Close
                // needs.
                if (sent->second.withdrawn) {
                    Close(reply.value());
                    Forget(notification);
                }
            });
}

void DesktopNotifications::Close(uint serverId)
{
    const QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                             QStringLiteral("CloseNotification"))
                              << serverId;
    // Nobody waits for the answer; a notification already gone from the desktop needs no closing.
    m_bus.asyncCall(call, kAnswerMs);
}

uint DesktopNotifications::OursOf(uint serverId) const
{
    for (const auto& [notification, sent] : m_sent) {
        // Records still waiting for their answer all hold 0, so without the second test an id of 0
        // would match one of them.
        if (sent.serverId == serverId && serverId != 0) {
            return notification;
        }
    }
    return 0;
}

void DesktopNotifications::Forget(uint notification)
{
    const auto found = m_sent.find(notification);
    if (found == m_sent.end()) {
        return;
    }
    // The token goes first, as its key is read from the record erased next. A record the server
    // never answered has key 0, under which no token is stored.
    m_tokens.erase(found->second.serverId);
    m_sent.erase(found);
}

void DesktopNotifications::Subscribe()
{
    if (m_subscribed) {
        return;
    }
    m_subscribed = true;
    // SLOT finds the slots by name and parameter types at run time: after a change to their
    // signatures this would still compile, but no longer connect.
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(OnActionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActivationToken"), this,
                  SLOT(OnActivationToken(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(OnClosed(uint, uint)));
}

void DesktopNotifications::OnActionInvoked(uint id, const QString& action)
{
    // For a notification that is not ours OursOf gives 0, a number no record has, so the signal is
    // ignored.
    const auto found = m_sent.find(OursOf(id));
    if (found == m_sent.end()) {
        return;
    }
    if (action.startsWith(kActionPrefix)) {
        bool number = false;
        const size_t index = action.mid(kActionPrefix.size()).toUInt(&number);
        // "action-1" calls the second button. A suffix that is no number, or one past the last
        // button, does nothing.
        if (number && index < found->second.actions.size()) {
            // The action may withdraw this very notification, and so end what it is called on.
            const std::function<void()> invoked = found->second.actions[index].invoked;
            if (invoked) {
                invoked();
            }
        }
        return;
    }
    if (action != kDefaultAction) {
        return;
    }
    ActivationHint hint;
    // The token is taken out as it is used, so a second click cannot present it again. One that
    // came with a button press stays until Forget.
    if (const auto token = m_tokens.find(id); token != m_tokens.end()) {
        hint.activationToken = token->second;
        m_tokens.erase(token);
    }
    QWidget* window = found->second.window.data();
    // A window closed since then leaves the program's main window to come up.
    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
        // The first main window found wins, as window is no longer null after it. If there is
        // none, BringToFront can still raise an open modal dialog.
        if (window == nullptr && qobject_cast<QMainWindow*>(topLevel) != nullptr) {
            window = topLevel;
        }
    }
    BringToFront(window, hint);
}

void DesktopNotifications::OnActivationToken(uint id, const QString& token)
{
    // Tokens for unknown notifications are not kept, since no Forget would ever remove them.
    if (OursOf(id) != 0) {
        m_tokens[id] = token;
    }
}

void DesktopNotifications::OnClosed(uint id, uint reason)
{
    (void)reason;
    // After a Withdraw the record is gone already; OursOf then gives 0 and Forget does nothing.
    Forget(OursOf(id));
}

void DesktopNotifications::Report(const QString& why)
{
    // One flag covers every cause, so a server that stays away yields one line, not one for each
    // reminder.
    if (m_reported) {
        return;
    }
    m_reported = true;
    if (m_report) {
        m_report(why);
    }
}

} // namespace desktop
