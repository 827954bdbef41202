// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TFrameWindow;

namespace framework {

// A frame's icon in the desktop's tray, as the desktop room makes it.
class TrayIcon
{
public:
    virtual ~TrayIcon() = default;
    // Kept for an icon that appears later, when the desktop's tray does.
    virtual void SetToolTip(const QString& text) = 0;
    // An item of the program's own above About while label is not empty; chosen, it calls
    // chosen, also while a modal dialog runs.
    virtual void SetExtraAction(const QString& label, std::function<void()> chosen) = 0;
};

// A button of a desktop notification and what pressing it does.
struct NotificationButton
{
    QString label;
    std::function<void()> invoked;
};

// What the windows ask of the desktop they run on. The desktop room (src/desktop) fills it in
// and the program installs it before its first window, so the windows never include that room.
// A hook left empty does what a desktop without the service shows: the built-in picture as the
// window's icon, no tray icon, no notification.
struct DesktopHooks
{
    // The icon a window shows for an icon resource.
    QIcon (*windowIcon)(int iconResourceId) = nullptr;
    // Gives window its icon, the built-in picture at once and the desktop's once it is shown.
    void (*setWindowIconOnceShown)(QWidget& window, int iconResourceId) = nullptr;
    // The frame's tray icon with its menu (the About item sends aboutCommand to the client).
    std::unique_ptr<TrayIcon> (*makeTrayIcon)(TFrameWindow& frame, const QIcon& icon,
                                              const QString& title, int aboutCommand) = nullptr;
    // A notification of the desktop and the program's number for it, never 0 (as
    // ShowDesktopNotification in framework/DesktopNotification.h); window is what clicking it
    // brings to the front.
    unsigned (*sendNotification)(QWidget* window, const QString& summary, const QString& body,
                                 std::vector<NotificationButton> buttons) = nullptr;
    void (*withdrawNotification)(unsigned notification) = nullptr;
};

void SetDesktopHooks(const DesktopHooks& hooks);

// The hooks, or where one is empty what stands in for it.
QIcon WindowIconFromDesktop(int iconResourceId);
void SetWindowIconFromDesktop(QWidget& window, int iconResourceId);
std::unique_ptr<TrayIcon> TrayIconFromDesktop(TFrameWindow& frame, const QIcon& icon,
                                              const QString& title, int aboutCommand);

unsigned SendNotificationFromDesktop(QWidget* window, const QString& summary, const QString& body,
                                     std::vector<NotificationButton> buttons);
void WithdrawNotificationFromDesktop(unsigned notification);

} // namespace framework
