// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/TitleBar.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QWidget>

namespace framework {

namespace {

// Qt's own title bar: the caption in a 14-pixel font, centred over the whole width, and on
// each side up to 80 pixels for the frame, the icon and the three buttons.
constexpr int kCaptionPixels = 14;
constexpr int kControlsBeside = 80;

bool QtDrawsTitleBars()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
           qEnvironmentVariableIsEmpty("QT_WAYLAND_DISABLE_WINDOWDECORATION");
}

} // namespace

int WidthForTitle(const QWidget& window)
{
    if (!window.isWindow() || window.windowTitle().isEmpty() || !QtDrawsTitleBars()) {
        return 0;
    }
    QFont font = QGuiApplication::font();
    font.setPixelSize(kCaptionPixels);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + 2 * kControlsBeside;
}

} // namespace framework
