// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>

namespace framework {

// The picture of an icon resource; a null pixmap when there is none.
QPixmap IconPixmap(int iconResourceId);
// The same picture at its own size for a screen of that device pixel ratio: each of its pixels
// drawn as a block of whole device pixels, sharp, never blurred by scaling.
QPixmap IconPixmap(int iconResourceId, qreal devicePixelRatio);

} // namespace framework
