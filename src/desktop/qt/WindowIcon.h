// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

class QWidget;

namespace desktop {

// The icon a window shows for an icon resource. Installed, the program's icon is the hicolor
// theme's pictures under the desktop file name, one for each size a desktop draws a window's
// icon at, or else the icon theme's entry of that name; the built-in picture stands in wherever
// the theme has none, as in a build that was never installed.
QIcon WindowIcon(int iconResourceId);

// Gives window its icon: the built-in picture at once, then WindowIcon once the window is on
// the screen, so that reading the pictures holds its first paint back by nothing; the desktop
// takes the new icon as the window shows.
void SetWindowIconOnceShown(QWidget& window, int iconResourceId);

} // namespace desktop
