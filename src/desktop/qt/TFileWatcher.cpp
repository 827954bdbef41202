// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/TFileWatcher.h"

#include "framework/qt/ModalRun.h"

#include <QAbstractEventDispatcher>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cerrno>
#include <sys/stat.h>

namespace desktop {

namespace {

// The window ticks every second anyway, and a second is soon enough to see another program's
// save. A look is one stat of the name: no inotify instance, which the kernel makes every
// program wait for as it ends, no wake-ups for every other file of a busy folder such as the
// home folder, and it sees what another machine wrote into a network share.
int g_pollMs = 1000;

// Another program's save may be a burst (a file written in place, then its times set): the
// change is handed on once it has settled.
constexpr int kSettleMs = 100;

int g_deliveries = 0;
int g_heldBack = 0;

// What a look at the name sees. A rename over it gives another inode; a write in place another
// size or modification time; a removal no file at all.
struct Seen
{
    int error = 0;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified = {};
    timespec changed = {};

    friend bool operator==(const Seen& a, const Seen& b)
    {
        return a.error == b.error && a.device == b.device && a.inode == b.inode &&
               a.size == b.size && Same(a.modified, b.modified) && Same(a.changed, b.changed);
    }
    static bool Same(const timespec& a, const timespec& b)
    {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    }
};

Seen Look(const QByteArray& file)
{
    struct stat st = {};
    if (stat(file.constData(), &st) != 0) {
        return Seen{errno};
    }
    return Seen{0, st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

} // namespace

namespace detail {

int FileWatchDeliveries()
{
    return g_deliveries;
}

int FileWatchesHeldBack()
{
    return g_heldBack;
}

void SetFileWatchPollMs(int ms)
{
    g_pollMs = ms;
}

} // namespace detail

struct TFileWatcher::Impl
{
    std::function<void()> onChange;
    std::string path;
    QByteArray file;
    Seen seen;
    QTimer poll;
    QTimer settle;
    QMetaObject::Connection idleWatch;

    void Poll();
    void Deliver();
};

void TFileWatcher::Impl::Poll()
{
    const Seen now = Look(file);
    if (now == seen) {
        return;
    }
    seen = now;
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
    QObject::connect(&m_impl->poll, &QTimer::timeout, &m_impl->poll,
                     [impl = m_impl.get()] { impl->Poll(); });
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
    impl.poll.stop();
    impl.settle.stop();
    impl.path = path;
    impl.file.clear();
    if (path.empty()) {
        return;
    }
    impl.file = QFile::encodeName(QFileInfo(QString::fromStdString(path)).absoluteFilePath());
    impl.seen = Look(impl.file);
    impl.poll.start(g_pollMs);
}

const std::string& TFileWatcher::Path() const
{
    return m_impl->path;
}

void TFileWatcher::LookNow()
{
    Impl& impl = *m_impl;
    if (impl.path.empty()) {
        return;
    }
    impl.Poll();
    if (impl.settle.isActive()) {
        impl.settle.stop();
        impl.Deliver();
    }
}

} // namespace desktop
