// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TFileWatcher.h"

#include "framework/qt/ModalRun.h"

#include <QAbstractEventDispatcher>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace {

// Another program's save is a burst of events (a temporary made, written, renamed over the
// file); the change is looked at once, after the last of them.
constexpr int kSettleMs = 100;

int g_deliveries = 0;
int g_heldBack = 0;

} // namespace

namespace framework {

int FileWatchDeliveries()
{
    return g_deliveries;
}

int FileWatchesHeldBack()
{
    return g_heldBack;
}

} // namespace framework

struct TFileWatcher::Impl
{
    std::function<void()> onChange;
    std::string path;
    QString file;
    QString folder;
    QFileSystemWatcher watcher;
    QTimer settle;
    QMetaObject::Connection idleWatch;

    void Noticed();
    void Deliver();
};

void TFileWatcher::Impl::Noticed()
{
    // A file replaced by a rename is a new file, and a watch stays with the old one until it is
    // gone: the name is watched afresh each time.
    if (!file.isEmpty()) {
        if (watcher.files().contains(file)) {
            watcher.removePath(file);
        }
        if (QFileInfo::exists(file)) {
            watcher.addPath(file);
        }
    }
    settle.start();
}

void TFileWatcher::Impl::Deliver()
{
    if (path.empty()) {
        return;
    }
    if (framework::ModalRunGoingOn()) {
        ++g_heldBack;
        if (!idleWatch) {
            idleWatch = QObject::connect(QAbstractEventDispatcher::instance(),
                                         &QAbstractEventDispatcher::aboutToBlock, &settle, [this] {
                                             if (!framework::ModalRunGoingOn()) {
                                                 QObject::disconnect(idleWatch);
                                                 idleWatch = {};
                                                 settle.start(0);
                                             }
                                         });
        }
        return;
    }
    settle.setInterval(kSettleMs);
    ++g_deliveries;
    onChange();
}

TFileWatcher::TFileWatcher(std::function<void()> onChange) : m_impl(std::make_unique<Impl>())
{
    m_impl->onChange = std::move(onChange);
    m_impl->settle.setSingleShot(true);
    m_impl->settle.setInterval(kSettleMs);
    QObject::connect(&m_impl->settle, &QTimer::timeout, &m_impl->settle,
                     [impl = m_impl.get()] { impl->Deliver(); });
    QObject::connect(&m_impl->watcher, &QFileSystemWatcher::fileChanged, &m_impl->settle,
                     [impl = m_impl.get()] { impl->Noticed(); });
    QObject::connect(&m_impl->watcher, &QFileSystemWatcher::directoryChanged, &m_impl->settle,
                     [impl = m_impl.get()] { impl->Noticed(); });
}

TFileWatcher::~TFileWatcher()
{
    if (m_impl->idleWatch) {
        QObject::disconnect(m_impl->idleWatch);
    }
}

void TFileWatcher::Watch(const std::string& path)
{
    Impl& impl = *m_impl;
    if (path == impl.path) {
        return;
    }
    if (!impl.watcher.files().isEmpty()) {
        impl.watcher.removePaths(impl.watcher.files());
    }
    if (!impl.watcher.directories().isEmpty()) {
        impl.watcher.removePaths(impl.watcher.directories());
    }
    impl.settle.stop();
    impl.path = path;
    impl.file.clear();
    impl.folder.clear();
    if (path.empty()) {
        return;
    }
    const QFileInfo info(QString::fromStdString(path));
    impl.file = info.absoluteFilePath();
    impl.folder = info.absolutePath();
    // The folder tells of a file made, renamed in or out, or removed; the file of writes to it.
    impl.watcher.addPath(impl.folder);
    if (info.exists()) {
        impl.watcher.addPath(impl.file);
    }
}

const std::string& TFileWatcher::Path() const
{
    return m_impl->path;
}
