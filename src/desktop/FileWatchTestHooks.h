// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace desktop {

// The test side of the file watchers. Only tests include this header.

enum class FileWatchEvent
{
    Delivered, // a file watcher called its owner
    HeldBack,  // a file watcher had news, but a modal run kept it waiting
};
// Runs the event loop until a file watcher did as event says, or deadlineMs have passed; false
// on the deadline.
bool WaitForFileWatch(int deadlineMs, FileWatchEvent event = FileWatchEvent::Delivered);
// How often the file watchers started from now on look at their files (a second, unless a test
// sets it shorter so that it need not wait for the real interval).
void SetFileWatchPollMs(int ms);

} // namespace desktop
