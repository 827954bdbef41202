// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/Placement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace framework {

namespace {

constexpr int kGap = 8;         // between the window and the one it stands beside
constexpr int kNarrowest = 240; // a side narrower than this is no place to read in
constexpr int kLowest = 160;    // nor a strip lower than this above or below

int Clamp(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

} // namespace

QRect PlaceBeside(QSize size, const QRect& anchor, const QRect& room)
{
    size = size.boundedTo(room.size());
    const int right = room.right() - anchor.right() - kGap;
    const int left = anchor.left() - room.left() - kGap;
    const int below = room.bottom() - anchor.bottom() - kGap;
    const int above = anchor.top() - room.top() - kGap;
    const int top = Clamp(anchor.top(), room.top(), room.bottom() - size.height() + 1);
    const int across = Clamp(anchor.left(), room.left(), room.right() - size.width() + 1);

    if (right >= size.width() || (right >= left && right >= kNarrowest)) {
        const int width = std::min(size.width(), right);
        return {anchor.right() + kGap + 1, top, width, size.height()};
    }
    if (left >= kNarrowest) {
        const int width = std::min(size.width(), left);
        return {anchor.left() - kGap - width, top, width, size.height()};
    }
    if (below >= size.height() || (below >= above && below >= kLowest)) {
        const int height = std::min(size.height(), below);
        return {across, anchor.bottom() + kGap + 1, size.width(), height};
    }
    if (above >= kLowest) {
        const int height = std::min(size.height(), above);
        return {across, anchor.top() - kGap - height, size.width(), height};
    }
    // No room beside it at all: inside the screen, where it covers least of anchor.
    const int x = right >= left ? room.right() - size.width() + 1 : room.left();
    return {x, top, size.width(), size.height()};
}

void PlaceWindowBeside(QWidget& window, const QWidget& anchor)
{
    const QWidget& anchorWindow = *anchor.window();
    const QRect anchorFrame = anchorWindow.frameGeometry();
    const QScreen* screen = anchorWindow.screen();
    // A window not shown yet has no frame: it will get one like the anchor's.
    const QRect inner = anchorWindow.geometry();
    const QMargins frame(inner.left() - anchorFrame.left(), inner.top() - anchorFrame.top(),
                         anchorFrame.right() - inner.right(),
                         anchorFrame.bottom() - inner.bottom());
    if (screen == nullptr) {
        window.move(anchorFrame.right() + kGap + 1, anchorFrame.top());
        return;
    }
    const QSize outer = window.size().grownBy(frame);
    const QRect placed = PlaceBeside(outer, anchorFrame, screen->availableGeometry());
    window.resize(placed.size().shrunkBy(frame));
    // move() places the frame's corner for a top-level window.
    window.move(placed.topLeft());
}

} // namespace framework
