// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

class QWidget;

namespace framework {

// The icon a window shows for an icon resource. Installed, the program's icon is the icon
// theme's entry under the desktop file name, drawn for each size; the built-in picture stands
// in wherever the theme has none, as in a build that was never installed.
QIcon WindowIcon(int iconResourceId);

// Gives window its icon: the built-in picture at once, then WindowIcon once the window is on
// the screen. Looking the theme up reads its index and loads the image plugins, which would
// hold the window back by milliseconds; the desktop takes the new icon as the window shows.
void SetWindowIconOnceShown(QWidget& window, int iconResourceId);

} // namespace framework
