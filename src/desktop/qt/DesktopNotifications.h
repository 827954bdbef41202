// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/qt/Activation.h"

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

namespace desktop {

// The program's side of the desktop's notification server (org.freedesktop.Notifications on
// the session bus). Each notification carries the program's name and icon and a default
// action, which brings its window to the front.
class DesktopNotifications : public QObject
{
    Q_OBJECT

public:
    // report receives one line, once, when a notification cannot be shown.
    DesktopNotifications(QDBusConnection bus, std::function<void(const QString&)> report);

    // The program's own, on the session bus, reporting on standard error.
    static DesktopNotifications& Program();

    // A button of the notification beside its default action, and what pressing it does.
    struct Action
    {
        QString label;
        std::function<void()> invoked;
    };

    // Sends one notification and returns at once with the program's own number for it (never
    // 0); window is what its default action raises. The body is plain text, made safe for a
    // server that reads markup. A body that markup would read as it stands goes out at once,
    // without asking the server first, so that nothing the program does next (a dialog that
    // waits for the person, a crash) keeps the desktop from being told.
    uint Send(QWidget* window, const QString& summary, const QString& body,
              std::vector<Action> actions = {});
    // Takes the notification off the desktop: at once when the server has told its number, or
    // as soon as it does. Nothing happens for one that has gone already.
    void Withdraw(uint notification);

private slots:
    void OnActionInvoked(uint id, const QString& action);
    void OnActivationToken(uint id, const QString& token);
    void OnClosed(uint id, uint reason);

private:
    // What the program knows of one of its notifications.
    struct Sent
    {
        QPointer<QWidget> window;
        std::vector<Action> actions;
        uint serverId = 0; // 0 until the server answers
        bool withdrawn = false;
    };

    void Subscribe();
    void Notify(uint notification, const QString& summary, const QString& body);
    void Close(uint serverId);
    // The program's number of the notification the server numbers serverId; 0 for none of ours.
    uint OursOf(uint serverId) const;
    void Forget(uint notification);
    void Report(const QString& why);

    QDBusConnection m_bus;
    std::function<void(const QString&)> m_report;
    bool m_subscribed = false;
    bool m_reported = false;
    uint m_lastNumber = 0;
    std::map<uint, Sent> m_sent;      // the notifications sent and not yet closed, by our number
    std::map<uint, QString> m_tokens; // tokens that came with a click, until its action, by
                                      // the server's id
};

} // namespace desktop
