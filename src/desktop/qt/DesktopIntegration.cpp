// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/DesktopIntegration.h"

#include "desktop/qt/FrameTray.h"
#include "desktop/qt/WindowIcon.h"
#include "framework/qt/DesktopHooks.h"

namespace {

class FrameTrayIcon : public framework::TrayIcon
{
public:
    FrameTrayIcon(TFrameWindow& frame, const QIcon& icon, const QString& title, int aboutCommand)
        : m_tray(frame, icon, title, aboutCommand)
    {
    }
    void SetToolTip(const QString& text) override { m_tray.SetToolTip(text); }

private:
    framework::FrameTray m_tray;
};

std::unique_ptr<framework::TrayIcon> MakeFrameTray(TFrameWindow& frame, const QIcon& icon,
                                                   const QString& title, int aboutCommand)
{
    return std::make_unique<FrameTrayIcon>(frame, icon, title, aboutCommand);
}

} // namespace

void InstallDesktopIntegration()
{
    framework::DesktopHooks hooks;
    hooks.windowIcon = &framework::WindowIcon;
    hooks.setWindowIconOnceShown = &framework::SetWindowIconOnceShown;
    hooks.makeTrayIcon = &MakeFrameTray;
    framework::SetDesktopHooks(hooks);
}
