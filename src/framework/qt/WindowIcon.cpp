// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/WindowIcon.h"

#include "framework/ModuleResources.h"
#include "framework/qt/IconPixmap.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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

namespace {

// Waits for the window's first exposure, then sets the theme's icon once that paint is done.
class ThemedIconOnceExposed : public QObject
{
public:
    ThemedIconOnceExposed(QWidget& window, int iconResourceId)
        : QObject(&window), m_window(&window), m_iconId(iconResourceId)
    {
        window.windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* shown = static_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && shown->isExposed()) {
            shown->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                m_window->setWindowIcon(WindowIcon(m_iconId));
                deleteLater();
            });
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    int m_iconId;
};

} // namespace

void SetWindowIconOnceShown(QWidget& window, int iconResourceId)
{
    window.setWindowIcon(QIcon(IconPixmap(iconResourceId)));
    window.winId(); // the native window, whose exposure tells when it is on the screen
    new ThemedIconOnceExposed(window, iconResourceId);
}

} // namespace framework
