// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/qt/WindowIcon.h"

#include "framework/ModuleResources.h"
#include "framework/qt/IconPixmap.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

namespace desktop {

namespace {

// The sizes window managers and panels draw a window's icon at, up to twice the usual on a
// screen of twice the pixels.
constexpr int kPictureSizes[] = {16, 22, 24, 32, 48, 64, 128};

// Where the desktop's icon themes are, as freedesktop.org lays them out: the home folder's
// .icons, then icons in each data folder. QIcon::themeSearchPaths() says the same, but asking it
// starts Qt's icon loader, which looks through the icon engine plugins first.
QStringList IconFolders()
{
    QStringList folders;
    if (const QString home = QDir::homePath() + QStringLiteral("/.icons");
        QFileInfo(home).isDir()) {
        folders.append(home);
    }
    folders.append(QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                             QStringLiteral("icons"),
                                             QStandardPaths::LocateDirectory));
    return folders;
}

// The program's pictures where its package puts them, in the hicolor theme, each read as the
// PNG it is when a size of it is first asked for. Looking the name up through the icon theme
// instead parses the whole index of hicolor, and Qt's image reader asks every image plugin
// whether it reads a file first; both cost more than the rest of the window's start. The
// pictures are looked for only when the icon is first drawn or asked for its sizes: an X11
// window manager is handed every size at once, while a Wayland compositor takes the icon from
// the desktop entry and the offscreen platform shows none, so there nothing is even looked for.
// Where none is installed, the icon theme's entry of the name stands in, or else the built-in
// picture.
class InstalledPictures : public QIconEngine
{
public:
    InstalledPictures(QString name, int builtInId) : m_name(std::move(name)), m_builtInId(builtInId)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        if (Files().isEmpty()) {
            StandIn().paint(painter, rect, Qt::AlignCenter, mode, state);
            return;
        }
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    // The smallest picture at least as large as asked for, or else the largest, scaled to fit.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const QMap<int, QString>& files = Files();
        if (files.isEmpty()) {
            // Asked in device pixels already: the stand-in must not scale them again.
            return StandIn().pixmap(size, 1.0, mode, state);
        }
        const int wanted = std::max(size.width(), size.height());
        auto chosen = files.lowerBound(wanted);
        if (chosen == files.end()) {
            --chosen;
        }
        QPixmap& picture = m_read[chosen.key()];
        if (picture.isNull()) {
            QImageReader reader(chosen.value(), "png");
            reader.setAutoDetectImageFormat(false);
            picture = QPixmap::fromImage(reader.read());
        }
        const bool fits = picture.width() <= size.width() && picture.height() <= size.height();
        if (picture.isNull() || fits) {
            return picture;
        }
        return picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const QMap<int, QString>& files = Files();
        if (files.isEmpty()) {
            return StandIn().actualSize(size, mode, state);
        }
        const int wanted = std::max(size.width(), size.height());
        auto chosen = files.lowerBound(wanted);
        const int side = chosen == files.end() ? std::prev(chosen).key() : wanted;
        return QSize(side, side).boundedTo(size);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        const QMap<int, QString>& files = Files();
        if (files.isEmpty()) {
            return StandIn().availableSizes(mode, state);
        }
        QList<QSize> sizes;
        for (const int side : files.keys()) {
            sizes.append(QSize(side, side));
        }
        return sizes;
    }

    // The theme's name where its entry stands in, as a tray that takes icons by name needs it.
    QString iconName() override { return Files().isEmpty() ? StandIn().name() : QString(); }

    QIconEngine* clone() const override { return new InstalledPictures(*this); }
    QString key() const override { return QStringLiteral("DatelarkPictures"); }
    // At worst the built-in picture: never empty, and no reason to look the pictures up.
    bool isNull() override { return false; }

private:
    const QMap<int, QString>& Files()
    {
        if (!m_looked) {
            m_looked = true;
            const QStringList roots = IconFolders();
            for (const int size : kPictureSizes) {
                for (const QString& root : roots) {
                    const QString file = QStringLiteral("%1/hicolor/%2x%2/apps/%3.png")
                                             .arg(root)
                                             .arg(size)
                                             .arg(m_name);
                    if (QFileInfo::exists(file)) {
                        m_files.insert(size, file);
                        break;
                    }
                }
            }
        }
        return m_files;
    }

    const QIcon& StandIn()
    {
        if (m_standIn.isNull()) {
            m_standIn = QIcon::fromTheme(m_name, QIcon(framework::IconPixmap(m_builtInId)));
        }
        return m_standIn;
    }

    QString m_name;
    int m_builtInId;
    bool m_looked = false;
    QMap<int, QString> m_files; // by the side of the square picture
    QMap<int, QPixmap> m_read;
    QIcon m_standIn;
};

} // namespace

QIcon WindowIcon(int iconResourceId)
{
    const QString themeName = QGuiApplication::desktopFileName();
    if (iconResourceId != GetModuleResources().programIconId || themeName.isEmpty()) {
        return QIcon(framework::IconPixmap(iconResourceId));
    }
    return QIcon(new InstalledPictures(themeName, iconResourceId));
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
    window.setWindowIcon(QIcon(framework::IconPixmap(iconResourceId)));
    window.winId(); // the native window, whose exposure tells when it is on the screen
    new ThemedIconOnceExposed(window, iconResourceId);
}

} // namespace desktop
