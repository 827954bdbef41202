// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/TFileWatcher.h"

#include "book/BookFiles.h"
#include "desktop/FileWatchTestHooks.h"

#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// Far beyond the settling time; reached only when a change went unnoticed.
constexpr int kDeadlineMs = 5000;

// Writes the new bytes to a neighbour file and renames it over path, so the name ends up on a
// different file instead of on new content in the old one.
void Replace(const std::string& path, uint8_t byte)
{
    WriteBytes(path + ".new", {byte});
    ASSERT_EQ(std::rename((path + ".new").c_str(), path.c_str()), 0);
}

// A file under watch, and how often its watcher called.
struct WatchedFile
{
    // The file is written before the watch starts, so that making it is not itself a change to
    // report.
    WatchedFile()
    {
        WriteBytes(path, {1});
        watcher.Watch(path);
    }

    TempDir dir;
    std::string path = dir / "book.dlk";
    int calls = 0;
    // Declared last and so destroyed first: its callback writes to calls, which must outlive it.
    desktop::TFileWatcher watcher{[this] { ++calls; }};
};

TEST(TFileWatcher, FollowsTheNameThroughReplacementsWritesARemovalAndANewFile)
{
    struct Step
    {
        const char* name;
        void (*act)(const std::string& path);
    };
    const Step kSteps[] = {
        // clang-format off
        {"replaced",          [](const std::string& p) { Replace(p, 2); }},
        {"replaced again",    [](const std::string& p) { Replace(p, 3); }},
        {"written in place",  [](const std::string& p) { WriteBytes(p, {4}); }},
        {"removed",           [](const std::string& p) { unlink(p.c_str()); }},
        {"made again",        [](const std::string& p) { WriteBytes(p, {5}); }},
        {"written in place after being made again",
                              [](const std::string& p) { WriteBytes(p, {6}); }},
        // clang-format on
    };
    WatchedFile file;
    EXPECT_EQ(file.watcher.Path(), file.path);

    // The steps share one file and one watcher, so their order matters: the write in place follows
    // two replacements and shows that the watch went along to the file that now has the name.
    for (const Step& step : kSteps) {
        const int before = file.calls;
        step.act(file.path);
        EXPECT_TRUE(desktop::WaitForFileWatch(kDeadlineMs)) << step.name;
        EXPECT_GT(file.calls, before) << step.name;
    }
}

TEST(TFileWatcher, NewsOfOtherFilesInTheFolderWakesNothing)
{
    WatchedFile file;
    WriteBytes(file.dir / "other.dlk", {1});
    std::rename((file.dir / "other.dlk").c_str(), (file.dir / "moved.dlk").c_str());
    // Many looks and more than the settling time: a call would have come by now.
    EXPECT_FALSE(desktop::WaitForFileWatch(300));
    EXPECT_EQ(file.calls, 0);
}

TEST(TFileWatcher, AChangeDuringAModalRunWaitsForItsEnd)
{
    WatchedFile file;
    QDialog dialog;
    // Starts at -1 so that the later check for 0 fails if the timer's code did not run.
    int callsWhileModal = -1;
    bool heldBack = false;
    // exec() returns only when the dialog closes, so the change has to be made from inside its
    // event loop, which fires this timer once it runs.
    QTimer::singleShot(0, &dialog, [&] {
        Replace(file.path, 2);
        heldBack = desktop::WaitForFileWatch(kDeadlineMs, desktop::FileWatchEvent::HeldBack);
        callsWhileModal = file.calls;
        dialog.accept();
    });
    dialog.exec();

    EXPECT_TRUE(heldBack);
    EXPECT_EQ(callsWhileModal, 0);
    EXPECT_TRUE(desktop::WaitForFileWatch(kDeadlineMs));
    EXPECT_EQ(file.calls, 1);
}

} // namespace
