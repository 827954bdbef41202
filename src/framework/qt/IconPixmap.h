#pragma once

#include <QPixmap>

namespace framework {

// The picture of an icon resource; a null pixmap when there is none.
QPixmap IconPixmap(int iconResourceId);

} // namespace framework
