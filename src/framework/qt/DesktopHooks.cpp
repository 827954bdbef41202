// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/DesktopHooks.h"

#include "framework/qt/IconPixmap.h"

#include <QWidget>

#include <utility>

namespace framework {

namespace {

DesktopHooks g_hooks;
unsigned g_lastNotification = 0; // the numbers given without a desktop to show them

} // namespace

void SetDesktopHooks(const DesktopHooks& hooks)
{
    g_hooks = hooks;
}

QIcon WindowIconFromDesktop(int iconResourceId)
{
    if (g_hooks.windowIcon != nullptr) {
        return g_hooks.windowIcon(iconResourceId);
    }
    return QIcon(IconPixmap(iconResourceId));
}

void SetWindowIconFromDesktop(QWidget& window, int iconResourceId)
{
    if (g_hooks.setWindowIconOnceShown != nullptr) {
        g_hooks.setWindowIconOnceShown(window, iconResourceId);
        return;
    }
    window.setWindowIcon(QIcon(IconPixmap(iconResourceId)));
}

std::unique_ptr<TrayIcon> TrayIconFromDesktop(TFrameWindow& frame, const QIcon& icon,
                                              const QString& title, int aboutCommand)
{
    if (g_hooks.makeTrayIcon == nullptr) {
        return nullptr;
    }
    return g_hooks.makeTrayIcon(frame, icon, title, aboutCommand);
}

unsigned SendNotificationFromDesktop(QWidget* window, const QString& summary, const QString& body,
                                     std::vector<NotificationButton> buttons)
{
    if (g_hooks.sendNotification != nullptr) {
        return g_hooks.sendNotification(window, summary, body, std::move(buttons));
    }
    return ++g_lastNotification;
}

void WithdrawNotificationFromDesktop(unsigned notification)
{
    if (g_hooks.withdrawNotification != nullptr) {
        g_hooks.withdrawNotification(notification);
    }
}

} // namespace framework
