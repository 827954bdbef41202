// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace framework {

// Where a window of size (its frame included) goes beside anchor (a frame), wholly inside room
// (the screen's available area): to the right of anchor where room has space for it, else to
// the left, narrowed to the wider side when neither holds it whole; below or above it where
// neither side holds a readable width; and only where room has no space beside anchor at all,
// inside room over a part of it. Never larger than room.
QRect PlaceBeside(QSize size, const QRect& anchor, const QRect& room);

// Moves and sizes window, a top-level window, beside anchor's window on anchor's screen, by
// PlaceBeside, its frame counted as anchor's frame is (before window has a frame of its own).
void PlaceWindowBeside(QWidget& window, const QWidget& anchor);

} // namespace framework
