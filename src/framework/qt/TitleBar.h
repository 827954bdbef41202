// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace framework {

// The width a window needs so that the title bar Qt draws for it shows its caption whole, or 0
// where the desktop draws title bars itself. On Wayland the compositor may leave them to the
// program, and Qt centres the caption between the icon and three buttons.
int WidthForTitle(const QWidget& window);

} // namespace framework
