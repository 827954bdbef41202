// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace framework {

// The icon a window shows for an icon resource. Installed, the program's icon is the icon
// theme's entry under the desktop file name, drawn for each size; the built-in picture stands
// in wherever the theme has none, as in a build that was never installed.
QIcon WindowIcon(int iconResourceId);

} // namespace framework
