// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/FileWatchTestHooks.h"

#include <QEventLoop>
#include <QTimer>

namespace desktop {

namespace detail {
int FileWatchDeliveries(); // TFileWatcher.cpp
int FileWatchesHeldBack();
void SetFileWatchPollMs(int ms);
} // namespace detail

void SetFileWatchPollMs(int ms)
{
    detail::SetFileWatchPollMs(ms);
}

bool WaitForFileWatch(int deadlineMs, FileWatchEvent event)
{
    const auto count = event == FileWatchEvent::Delivered ? &detail::FileWatchDeliveries
                                                          : &detail::FileWatchesHeldBack;
    const int before = count();
    QEventLoop loop;
    QTimer deadline; // its expiry is what wakes the loop at the end
    deadline.setSingleShot(true);
    deadline.start(deadlineMs);
    // The deliveries happen inside this loop, so checking after each pass of it misses none.
    while (count() == before && deadline.isActive()) {
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
    return count() != before;
}

} // namespace desktop
