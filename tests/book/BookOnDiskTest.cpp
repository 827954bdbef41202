// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/BookOnDisk.h"

#include "book/BdayDoc.h"
#include "book/BookFiles.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Change = BookOnDisk::Change;

std::string BookOf(const char* lastName)
{
    BdayDoc book;
    BdayEntry entry;
    SetFieldText(entry.lastName, lastName);
    book.StoreEntry(3, entry);
    return book.Bytes();
}

std::vector<uint8_t> AsVector(const std::string& bytes)
{
    return {bytes.begin(), bytes.end()};
}

// Another program's save: a new file renamed over the old one, as every Datelark save does.
void Replace(const std::string& path, const std::string& bytes)
{
    WriteBytes(path + ".new", AsVector(bytes));
    ASSERT_EQ(std::rename((path + ".new").c_str(), path.c_str()), 0);
}

void Touch(const std::string& path)
{
    const timespec times[2] = {{1'000'000, 0}, {1'000'000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// A book saved as Adams, and what the window knows of its file.
struct RememberedBook
{
    RememberedBook()
    {
        Replace(path, BookOf("Adams"));
        EXPECT_EQ(onDisk.Remember(path, BookOf("Adams")), Change::None);
    }

    TempDir dir;
    std::string path = dir / "book.dlk";
    BookOnDisk onDisk;
};

TEST(BookOnDisk, TellsAnotherProgramsWriteFromATouchAndReportsARemovalOnce)
{
    struct Case
    {
        const char* name;
        void (*act)(const std::string& path);
        Change first;
        Change second; // the comparison after that, with nothing more done
    };
    const Case kCases[] = {
        // clang-format off
        {"nothing done",          [](const std::string&) {},                     Change::None,    Change::None},
        {"a touch",               [](const std::string& p) { Touch(p); },        Change::None,    Change::None},
        {"the same book again",   [](const std::string& p) { Replace(p, BookOf("Adams")); },
                                                                                 Change::None,    Change::None},
        {"bytes past the book",   [](const std::string& p) { Replace(p, BookOf("Adams") + "xyz"); },
                                                                                 Change::None,    Change::None},
        {"another book",          [](const std::string& p) { Replace(p, BookOf("Baker")); },
                                                                                 Change::Changed, Change::Changed},
        {"written in place",      [](const std::string& p) { WriteBytes(p, AsVector(BookOf("Baker"))); },
                                                                                 Change::Changed, Change::Changed},
        {"cut short",             [](const std::string& p) { truncate(p.c_str(), 100); },
                                                                                 Change::Changed, Change::Changed},
        {"a folder in its place", [](const std::string& p) { unlink(p.c_str()); mkdir(p.c_str(), 0700); },
                                                                                 Change::Changed, Change::Changed},
        {"removed",               [](const std::string& p) { unlink(p.c_str()); },
                                                                                 Change::Removed, Change::None},
        {"renamed away",          [](const std::string& p) { std::rename(p.c_str(), (p + ".old").c_str()); },
                                                                                 Change::Removed, Change::None},
        // clang-format on
    };
    for (const Case& c : kCases) {
        RememberedBook book;

        c.act(book.path);

        EXPECT_EQ(book.onDisk.Compare(book.path), c.first) << c.name;
        EXPECT_EQ(book.onDisk.Compare(book.path), c.second) << c.name;
    }
}

TEST(BookOnDisk, AFileBackAfterARemovalCountsOnlyWhenItHoldsAnotherBook)
{
    RememberedBook book;
    const TempDir& dir = book.dir;
    const std::string& path = book.path;
    BookOnDisk& onDisk = book.onDisk;
    ASSERT_EQ(std::rename(path.c_str(), (dir / "away.dlk").c_str()), 0);
    ASSERT_EQ(onDisk.Compare(path), Change::Removed);

    ASSERT_EQ(std::rename((dir / "away.dlk").c_str(), path.c_str()), 0);
    EXPECT_EQ(onDisk.Compare(path), Change::None);

    unlink(path.c_str());
    ASSERT_EQ(onDisk.Compare(path), Change::Removed);
    Replace(path, BookOf("Baker"));
    EXPECT_EQ(onDisk.Compare(path), Change::Changed);
}

TEST(BookOnDisk, AWriteBetweenTheLoadAndTheLookIsStillReported)
{
    TempDir dir;
    const std::string path = dir / "book.dlk";
    Replace(path, BookOf("Baker")); // came after the book was read as Adams
    BookOnDisk onDisk;

    EXPECT_EQ(onDisk.Remember(path, BookOf("Adams")), Change::Changed);
    EXPECT_EQ(onDisk.Compare(path), Change::Changed);
}

TEST(BookOnDisk, ANameThatHeldNoBookCountsFromWhatItHeldAtFirst)
{
    TempDir dir;
    const std::string path = dir / "book.dlk";
    BookOnDisk onDisk;
    onDisk.RememberAsIs(path);
    EXPECT_EQ(onDisk.Compare(path), Change::None) << "still missing";
    Replace(path, BookOf("Adams"));
    EXPECT_EQ(onDisk.Compare(path), Change::Changed) << "made by another program";

    WriteBytes(path, {1, 2, 3});
    onDisk.RememberAsIs(path);
    Touch(path);
    EXPECT_EQ(onDisk.Compare(path), Change::None) << "the same short file, touched";
}

TEST(BookOnDisk, AForgottenFileNeverCounts)
{
    RememberedBook book;
    book.onDisk.Forget();
    Replace(book.path, BookOf("Baker"));
    EXPECT_EQ(book.onDisk.Compare(book.path), Change::None);
}

} // namespace
