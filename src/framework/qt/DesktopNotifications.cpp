// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/DesktopNotifications.h"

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

namespace framework {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kDefaultAction = QStringLiteral("default");

// A server that has not answered by then will not show anything in time either.
constexpr int kAnswerMs = 5000;

// Never expires: a reminder waits until the user has seen it.
constexpr int kNeverExpires = 0;

} // namespace

DesktopNotifications::DesktopNotifications(QDBusConnection bus,
                                           std::function<void(const QString&)> report)
    : m_bus(std::move(bus)), m_report(std::move(report))
{
}

DesktopNotifications& DesktopNotifications::Program()
{
    static auto* program =
        new DesktopNotifications(QDBusConnection::sessionBus(), [](const QString& line) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                         qPrintable(line));
        });
    return *program;
}

void DesktopNotifications::Send(QWidget* window, const QString& summary, const QString& body)
{
    if (!m_bus.isConnected()) {
        Report(QStringLiteral("no session bus, so no desktop notifications (%1)")
                   .arg(m_bus.lastError().message()));
        return;
    }
    Subscribe();
    // Whether the server reads markup decides how the body must be written; it is asked each
    // time, as the server may have been replaced since.
    const QDBusMessage capabilities = QDBusMessage::createMethodCall(
        kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(capabilities, kAnswerMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, window = QPointer<QWidget>(window), summary,
             body](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusPendingReply<QStringList> reply = *finished;
                if (reply.isError()) {
                    Report(
                        QStringLiteral("no notification server (%1)").arg(reply.error().message()));
                    return;
                }
                const bool markup = reply.value().contains(QStringLiteral("body-markup"));
                Notify(window, summary, markup ? body.toHtmlEscaped() : body);
            });
}

void DesktopNotifications::Notify(QPointer<QWidget> window, const QString& summary,
                                  const QString& body)
{
    const QString id = QGuiApplication::desktopFileName();
    QVariantMap hints;
    if (!id.isEmpty()) {
        hints.insert(QStringLiteral("desktop-entry"), id);
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    call << QCoreApplication::applicationName() << uint{0} << id << summary << body
         << QStringList{kDefaultAction, QStringLiteral("Show")} << hints << kNeverExpires;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kAnswerMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, window](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusPendingReply<uint> reply = *finished;
                if (reply.isError()) {
                    Report(QStringLiteral("the notification server refused a notification (%1)")
                               .arg(reply.error().message()));
                    return;
                }
                m_windows[reply.value()] = window;
            });
}

void DesktopNotifications::Subscribe()
{
    if (m_subscribed) {
        return;
    }
    m_subscribed = true;
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(OnActionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActivationToken"), this,
                  SLOT(OnActivationToken(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(OnClosed(uint, uint)));
}

void DesktopNotifications::OnActionInvoked(uint id, const QString& action)
{
    const auto found = m_windows.find(id);
    if (found == m_windows.end() || action != kDefaultAction) {
        return;
    }
    ActivationHint hint;
    if (const auto token = m_tokens.find(id); token != m_tokens.end()) {
        hint.activationToken = token->second;
        m_tokens.erase(token);
    }
    QWidget* window = found->second.data();
    // A window closed since then leaves the program's main window to come up.
    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
        if (window == nullptr && qobject_cast<QMainWindow*>(topLevel) != nullptr) {
            window = topLevel;
        }
    }
    BringToFront(window, hint);
}

void DesktopNotifications::OnActivationToken(uint id, const QString& token)
{
    if (m_windows.count(id) != 0) {
        m_tokens[id] = token;
    }
}

void DesktopNotifications::OnClosed(uint id, uint reason)
{
    (void)reason;
    m_windows.erase(id);
    m_tokens.erase(id);
}

void DesktopNotifications::Report(const QString& why)
{
    if (m_reported) {
        return;
    }
    m_reported = true;
    if (m_report) {
        m_report(why);
    }
}

} // namespace framework
