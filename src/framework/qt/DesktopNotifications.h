// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/qt/Activation.h"

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>

namespace framework {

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

    // Sends one notification and returns at once; window is what its default action raises.
    // The body is plain text, made safe for a server that reads markup.
    void Send(QWidget* window, const QString& summary, const QString& body);

private slots:
    void OnActionInvoked(uint id, const QString& action);
    void OnActivationToken(uint id, const QString& token);
    void OnClosed(uint id, uint reason);

private:
    void Subscribe();
    void Notify(QPointer<QWidget> window, const QString& summary, const QString& body);
    void Report(const QString& why);

    QDBusConnection m_bus;
    std::function<void(const QString&)> m_report;
    bool m_subscribed = false;
    bool m_reported = false;
    std::map<uint, QPointer<QWidget>> m_windows; // the notifications shown, by the server's id
    std::map<uint, QString> m_tokens;            // tokens that came with a click, until its action
};

} // namespace framework
