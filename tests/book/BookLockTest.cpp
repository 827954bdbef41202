// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/BookLock.h"

#include "book/BookFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Result = BookLock::Result;

enum class Holder
{
    Nobody,
    Window, // shared
    Writer, // exclusive
};

// A lock belongs to an open file, not to a process: two locks in one test are two programs.
TEST(BookLock, AWriterIsKeptOffABookAWindowOrAnotherWriterHolds)
{
    struct Case
    {
        const char* name;
        Holder holder;
        Result window; // what a window asking then gets
        Result writer; // what a writer asking then gets
    };
    const Case kCases[] = {
        // clang-format off
        {"nobody holds it",    Holder::Nobody, Result::Taken,        Result::Taken},
        {"a window holds it",  Holder::Window, Result::Taken,        Result::HeldByWindow},
        {"a writer holds it",  Holder::Writer, Result::HeldByWriter, Result::HeldByWriter},
        // clang-format on
    };
    for (const Case& c : kCases) {
        TempDir dir;
        const std::string path = dir / "book.dlk";
        WriteBytes(path, {1});
        BookLock held;
        if (c.holder == Holder::Window) {
            ASSERT_EQ(held.HoldShared(path), Result::Taken) << c.name;
        } else if (c.holder == Holder::Writer) {
            ASSERT_EQ(held.HoldExclusive(path), Result::Taken) << c.name;
        }
        BookLock window;
        EXPECT_EQ(window.HoldShared(path), c.window) << c.name;
        window.Release();
        BookLock writer;
        EXPECT_EQ(writer.HoldExclusive(path), c.writer) << c.name;
        EXPECT_EQ(writer.Holds(), c.writer == Result::Taken) << c.name;
    }
}

TEST(BookLock, ReleasingOrEndingFreesTheBookForAWriterInAnotherProcess)
{
    TempDir dir;
    const std::string path = dir / "book.dlk";
    WriteBytes(path, {1});
    // Another process's verdict, as its exit status.
    const auto writerInChild = [&path] {
        const pid_t child = fork();
        if (child == 0) {
            BookLock writer;
            _exit(static_cast<int>(writer.HoldExclusive(path)));
        }
        int status = 0;
        waitpid(child, &status, 0);
        return static_cast<Result>(WEXITSTATUS(status));
    };
    {
        BookLock window;
        ASSERT_EQ(window.HoldShared(path), Result::Taken);
        EXPECT_EQ(writerInChild(), Result::HeldByWindow);
        window.Release();
        EXPECT_EQ(writerInChild(), Result::Taken);
        ASSERT_EQ(window.HoldShared(path), Result::Taken);
    }
    EXPECT_EQ(writerInChild(), Result::Taken) << "the lock ends with its holder";
}

TEST(BookLock, ALockOnAFileSinceReplacedNoLongerCounts)
{
    TempDir dir;
    const std::string path = dir / "book.dlk";
    WriteBytes(path, {1});
    BookLock window;
    ASSERT_EQ(window.HoldShared(path), Result::Taken);
    EXPECT_TRUE(window.HoldsFileAt(path));

    WriteBytes(dir / "new.dlk", {2});
    ASSERT_EQ(std::rename((dir / "new.dlk").c_str(), path.c_str()), 0);

    EXPECT_FALSE(window.HoldsFileAt(path));
    BookLock writer;
    EXPECT_EQ(writer.HoldExclusive(path), Result::Taken);
}

TEST(BookLock, ANameWithoutAFileHasNothingToLock)
{
    TempDir dir;
    BookLock lock;
    EXPECT_EQ(lock.HoldShared(dir / "none.dlk"), Result::NoFile);
    EXPECT_EQ(lock.HoldExclusive(dir / "none.dlk"), Result::NoFile);
    EXPECT_FALSE(lock.Holds());
    EXPECT_FALSE(lock.HoldsFileAt(dir / "none.dlk"));
}

} // namespace
