// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TestHooks.h"

#include "framework/TDialog.h"
#include "framework/WinTypes.h"
#include "framework/qt/WindowImpl.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QTimer>

namespace framework {
int FileWatchDeliveries(); // qt/TFileWatcher.cpp
int FileWatchesHeldBack();
void SetFileWatchPollMs(int ms);
} // namespace framework

void ClickControl(TDialog& dialog, int controlId)
{
    const auto found = dialog.Impl().controls.find(controlId);
    if (found != dialog.Impl().controls.end()) {
        if (auto* button = qobject_cast<QAbstractButton*>(found->second.data())) {
            // A real click: an auto radio button or check box changes its state first.
            button->click();
            return;
        }
    }
    dialog.ChildNotify(controlId, BN_CLICKED);
}

void SetFileWatchPollMs(int ms)
{
    framework::SetFileWatchPollMs(ms);
}

bool WaitForFileWatch(int deadlineMs, FileWatchEvent event)
{
    const auto count = event == FileWatchEvent::Delivered ? &framework::FileWatchDeliveries
                                                          : &framework::FileWatchesHeldBack;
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
