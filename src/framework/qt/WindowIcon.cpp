// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/WindowIcon.h"

#include "framework/ModuleResources.h"
#include "framework/qt/IconPixmap.h"

#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace framework {

namespace {

// The sizes window managers and panels draw a window's icon at, up to twice the usual on a
// screen of twice the pixels.
constexpr int kPictureSizes[] = {16, 22, 24, 32, 48, 64, 128};

// The program's pictures where its package puts them, in the hicolor theme, each read as the
// PNG it is. Looking the name up through the icon theme instead parses the whole index of
// hicolor, and Qt's image reader asks every image plugin whether it reads a file first; both
// cost more than the rest of the window's start. Null where there are none.
QIcon InstalledPictures(const QString& name)
{
    QIcon icon;
    const QStringList roots = QIcon::themeSearchPaths();
    for (const int size : kPictureSizes) {
        for (const QString& root : roots) {
            QFile file(
                QStringLiteral("%1/hicolor/%2x%2/apps/%3.png").arg(root).arg(size).arg(name));
            if (!file.open(QIODevice::ReadOnly)) {
                continue;
            }
            QImageReader reader(&file, "png");
            reader.setAutoDetectImageFormat(false);
            QImage picture;
            if (reader.read(&picture)) {
                icon.addPixmap(QPixmap::fromImage(std::move(picture)));
                break;
            }
        }
    }
    return icon;
}

} // namespace

QIcon WindowIcon(int iconResourceId)
{
    QIcon builtIn(IconPixmap(iconResourceId));
    const QString themeName = QGuiApplication::desktopFileName();
    if (iconResourceId != GetModuleResources().programIconId || themeName.isEmpty()) {
        return builtIn;
    }
    if (QIcon installed = InstalledPictures(themeName); !installed.isNull()) {
        return installed;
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
