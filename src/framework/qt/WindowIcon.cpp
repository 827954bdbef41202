// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/WindowIcon.h"

#include "framework/ModuleResources.h"
#include "framework/qt/IconPixmap.h"

#include <QGuiApplication>

namespace framework {

QIcon WindowIcon(int iconResourceId)
{
    QIcon builtIn(IconPixmap(iconResourceId));
    const QString themeName = QGuiApplication::desktopFileName();
    if (iconResourceId != GetModuleResources().programIconId || themeName.isEmpty()) {
        return builtIn;
    }
    return QIcon::fromTheme(themeName, builtIn);
}

} // namespace framework
