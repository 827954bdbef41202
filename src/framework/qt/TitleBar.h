// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace framework {

// The width a window needs so that its title bar shows its caption whole, or 0 where the
// desktop draws title bars itself. On Wayland the compositor may leave them to the program:
// Qt centres the caption between the icon and three buttons, the program's own bar (below)
// puts it between the icon and its buttons.
int WidthForTitle(const QWidget& window);

// Where Qt would draw the title bar of a window that keeps one size, it would offer to
// maximize it all the same: Qt's own title bar has its three buttons whatever the window's
// flags say. Such a window, before it is shown, becomes frameless with a title bar of the
// program's own above its contents: its icon, its caption, a minimize button where its flags
// ask for one, and a close button; a drag on it moves the window. The bar adds its height above
// the window's contents, which keep their size. Everywhere else (X11, a compositor that draws
// the title bars) the window stays as it is.
void UseOwnTitleBarIfQtOffersMaximize(QWidget& window);

} // namespace framework
