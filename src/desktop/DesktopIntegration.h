// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace desktop {

// Hands the windows what they ask of the desktop (framework/qt/DesktopHooks.h): the icon theme's
// window icons, the tray and the notifications. The program calls it before its first window.
void InstallDesktopIntegration();

} // namespace desktop
