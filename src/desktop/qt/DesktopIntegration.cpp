// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/DesktopIntegration.h"

#include "desktop/qt/DesktopNotifications.h"
#include "desktop/qt/FrameTray.h"
#include "desktop/qt/WindowIcon.h"
#include "framework/qt/DesktopHooks.h"

#include <utility>

namespace desktop {

namespace {

// Connects the framework's desktop hooks to this program's icons, tray and notifications.
// InstallDesktopIntegration fills a table of function pointers and registers it; the framework
// then reaches the desktop code through these functions alone. The tray needs an adapter object,
// this class, while notifications go through the one shared DesktopNotifications::Program().
class FrameTrayIcon : public framework::TrayIcon
{
public:
    FrameTrayIcon(TFrameWindow& frame, const QIcon& icon, const QString& title, int aboutCommand)
        : m_tray(frame, icon, title, aboutCommand)
    {
    }
    void SetToolTip(const QString& text) override { m_tray.SetToolTip(text); }
    void SetExtraAction(const QString& label, std::function<void()> chosen) override
    {
        m_tray.SetExtraAction(label, std::move(chosen));
    }

private:
    // Held by value, so the tray ends with the adapter the framework owns through its unique_ptr.
    FrameTray m_tray;
};

std::unique_ptr<framework::TrayIcon> MakeFrameTray(TFrameWindow& frame, const QIcon& icon,
                                                   const QString& title, int aboutCommand)
{
    return std::make_unique<FrameTrayIcon>(frame, icon, title, aboutCommand);
}

unsigned SendNotification(QWidget* window, const QString& summary, const QString& body,
                          std::vector<framework::NotificationButton> buttons)
{
    std::vector<DesktopNotifications::Action> actions;
    for (framework::NotificationButton& button : buttons) {
        // The buttons came by value, so their callbacks can be moved out. Their order is kept, as
        // a pressed button is found again by its index.
        actions.push_back({button.label, std::move(button.invoked)});
    }
    return DesktopNotifications::Program().Send(window, summary, body, std::move(actions));
}

void WithdrawNotification(unsigned notification)
{
    // This is the program's own number as Send returned it, not the one the server gave.
    DesktopNotifications::Program().Withdraw(notification);
}

} // namespace

void InstallDesktopIntegration()
{
    framework::DesktopHooks hooks;
    hooks.windowIcon = &WindowIcon;
    hooks.setWindowIconOnceShown = &SetWindowIconOnceShown;
    hooks.makeTrayIcon = &MakeFrameTray;
    hooks.sendNotification = &SendNotification;
    hooks.withdrawNotification = &WithdrawNotification;
    // The table is handed over only once it is filled.
    framework::SetDesktopHooks(hooks);
}

} // namespace desktop
