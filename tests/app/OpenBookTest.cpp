// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OpenBook.h"

#include "app/RecentBooks.h"
#include "book/BdayDoc.h"
#include "book/BookEntries.h"
#include "book/BookFiles.h"
#include "book/BookLock.h"
#include "book/EntryList.h"
#include "desktop/FileWatchTestHooks.h"
#include "desktop/TUserSettings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Far beyond the watcher's settling time; reached only when a change went unnoticed.
constexpr int kDeadlineMs = 5000;

using Names = std::vector<std::string>;
using Result = OpenBook::SaveResult;
using News = OpenBook::FileNews;

// The last names of a book's entries in list order, blank-separated.
std::string NamesIn(const BdayDoc& book)
{
    std::string names;
    for (const ListedEntry& listed : ListEntries(book)) {
        names += (names.empty() ? "" : " ") + listed.line.substr(0, listed.line.find(','));
    }
    return names;
}

// "-" when the file is no book.
std::string NamesIn(const std::string& path)
{
    BdayDoc book;
    return book.Load(path) == 0 ? "-" : NamesIn(book);
}

// A whole new file holding these people, as Datelark and its companion write one.
void SaveBookOf(const std::string& path, const Names& lastNames)
{
    BdayDoc book;
    int16_t slot = 0;
    for (const std::string& last : lastNames) {
        book.StoreEntry(slot++, Person("Ann", last.c_str()));
    }
    ASSERT_EQ(book.Save(path), 1);
}

class OpenBookTest : public testing::Test
{
protected:
    void SetUp() override
    {
        desktop::TUserSettings::WriteList("recentBooks", {});
        SaveBookOf(old, {"Adams"});
        SaveBookOf(other, {"Clark"});
    }

    // The book opened on old, as a start naming it does.
    void OpenOld()
    {
        ASSERT_TRUE(book.Open(old));
        ASSERT_EQ(NamesIn(book.Book()), "Adams");
    }

    void AddBaker()
    {
        int16_t slot = 0;
        ASSERT_EQ(book.Book().FindFreeSlot(slot), 1);
        ASSERT_EQ(book.Book().StoreEntry(slot, Person("Bob", "Baker")), 1);
    }

    // What the companion finds when it wants to write path.
    static BookLock::Result LockFoundAt(const std::string& path)
    {
        BookLock writer;
        return writer.HoldExclusive(path);
    }

    TempDir dir;
    const std::string old = dir / "old.dlk";
    const std::string other = dir / "other.dlk";
    int changes = 0;
    OpenBook book{"", [this] { ++changes; }};
};

TEST_F(OpenBookTest, OpenTakesTheBookAndItsNameOnlyWhenItLoads)
{
    struct Case
    {
        const char* name;
        const char* file; // in the folder
        bool opens;
        const char* names; // the book afterwards
        const char* document;
    };
    const Case kCases[] = {
        // clang-format off
        {"a book",          "other.dlk",   true,  "Clark", "other.dlk"},
        {"a missing name",  "missing.dlk", false, "Adams Baker", "old.dlk"},
        {"no book at all",  "short.dlk",   false, "Adams Baker", "old.dlk"},
        // clang-format on
    };
    WriteBytes(dir / "short.dlk", {1, 2, 3});
    for (const Case& c : kCases) {
        OpenOld();
        AddBaker();

        EXPECT_EQ(book.Open(dir / c.file), c.opens) << c.name;

        EXPECT_EQ(NamesIn(book.Book()), c.names) << c.name;
        EXPECT_EQ(book.Name(), dir / c.document) << c.name;
        EXPECT_EQ(book.Book().IsModified(), c.opens ? 0 : 1) << c.name;
        EXPECT_EQ(book.RecentNames().front(), dir / c.document) << c.name;
    }
}

TEST_F(OpenBookTest, ANameGivenAtTheStartStaysWhenItCannotBeLoadedAndSaveMakesTheBook)
{
    OpenBook started(dir / "new.dlk", [] {});

    EXPECT_FALSE(started.LoadNamed());
    EXPECT_EQ(started.Name(), dir / "new.dlk");
    EXPECT_TRUE(started.RecentNames().empty()) << "only a book read or written is recent";
    EXPECT_EQ(started.FollowFile(), News::None);

    started.Book().StoreEntry(0, Person("Bob", "Baker"));
    EXPECT_FALSE(started.ChangedElsewhere(dir / "new.dlk"))
        << "no other program wrote since the start";
    EXPECT_EQ(started.Save(), Result::Saved);
    EXPECT_EQ(NamesIn(dir / "new.dlk"), "Baker");
    EXPECT_EQ(started.RecentNames(), (Names{dir / "new.dlk"}));
}

TEST_F(OpenBookTest, ABookMadeAfterAStartThatCouldNotLoadItIsLoaded)
{
    OpenBook started(dir / "new.dlk", [] {});
    ASSERT_FALSE(started.LoadNamed());

    SaveBookOf(dir / "new.dlk", {"Dean"});

    EXPECT_EQ(started.FollowFile(), News::Reloaded);
    EXPECT_EQ(NamesIn(started.Book()), "Dean");
    EXPECT_EQ(started.Book().IsModified(), 0);
}

TEST_F(OpenBookTest, SaveAsTakesTheNameOnlyWhenTheBookIsWritten)
{
    struct Case
    {
        const char* name;
        std::string target;
        bool writerHoldsIt; // the companion is writing the target this moment
        Result result;
    };
    const Case kCases[] = {
        {"a new name", dir / "copy.dlk", false, Result::Saved},
        {"a folder that is not there", dir / "none/copy.dlk", false, Result::Failed},
        {"a file the companion is writing", other, true, Result::WriterBusy},
    };
    for (const Case& c : kCases) {
        OpenOld();
        AddBaker();
        const std::string before = NamesIn(c.target);
        BookLock writer;
        if (c.writerHoldsIt) {
            ASSERT_EQ(writer.HoldExclusive(c.target), BookLock::Result::Taken) << c.name;
        }

        EXPECT_EQ(book.SaveAs(c.target), c.result) << c.name;

        const bool saved = c.result == Result::Saved;
        EXPECT_EQ(book.Name(), saved ? c.target : old) << c.name;
        EXPECT_EQ(book.Book().IsModified(), saved ? 0 : 1) << c.name;
        EXPECT_EQ(NamesIn(c.target), saved ? std::string("Adams Baker") : before) << c.name;
        EXPECT_EQ(NamesIn(old), "Adams") << c.name;
        EXPECT_EQ(book.RecentNames().front(), saved ? c.target : old) << c.name;
    }
}

// After a failed sync of the folder the file holds this book, but the system could not say it
// is on disk: the book stays unsaved, yet what is in the file is this program's own writing.
TEST_F(OpenBookTest, AnUnconfirmedSaveKeepsTheChangesButIsNoOtherProgramsWrite)
{
    OpenOld();
    AddBaker();

    setenv("DATELARK_TEST_SYNC_FAULT", "directory", 1);
    const Result result = book.Save();
    unsetenv("DATELARK_TEST_SYNC_FAULT");

    EXPECT_EQ(result, Result::Unconfirmed);
    EXPECT_EQ(NamesIn(old), "Adams Baker");
    EXPECT_EQ(book.Book().IsModified(), 1);
    EXPECT_FALSE(book.ChangedElsewhere(old));
    EXPECT_EQ(book.FollowFile(), News::None);
}

// The message after an unconfirmed Save As asks for another save: that one writes the file the
// book went to, not the one it came from.
TEST_F(OpenBookTest, AnUnconfirmedSaveAsTakesTheNameSoThatSaveWritesItAgain)
{
    const std::string copy = dir / "copy.dlk";
    OpenOld();
    AddBaker();

    setenv("DATELARK_TEST_SYNC_FAULT", "directory", 1);
    const Result result = book.SaveAs(copy);
    unsetenv("DATELARK_TEST_SYNC_FAULT");

    ASSERT_EQ(result, Result::Unconfirmed);
    EXPECT_EQ(book.Name(), copy);
    EXPECT_EQ(book.Book().IsModified(), 1);
    EXPECT_EQ(book.RecentNames().front(), copy);
    EXPECT_FALSE(book.ChangedElsewhere(copy)) << "the file holds this program's own writing";
    EXPECT_EQ(book.FollowFile(), News::None);

    AddBaker();
    EXPECT_EQ(book.Save(), Result::Saved);
    EXPECT_EQ(NamesIn(copy), "Adams Baker Baker");
    EXPECT_EQ(NamesIn(old), "Adams");
}

TEST_F(OpenBookTest, AnotherProgramsWriteIsTakenInAsTheBookAllows)
{
    struct Case
    {
        const char* name;
        bool changedHere; // the book has changes of its own
        void (*act)(const std::string& path);
        News news;
        const char* names; // the book afterwards
        bool modified;
        News again; // what the next look finds, with nothing more done to the file
    };
    const Case kCases[] = {
        // clang-format off
        {"a new book, nothing changed here", false,
         [](const std::string& p) { SaveBookOf(p, {"Dean"}); },   News::Reloaded,   "Dean",        false, News::None},
        {"a new book over changes made here", true,
         [](const std::string& p) { SaveBookOf(p, {"Dean"}); },   News::Kept,       "Adams Baker", true,  News::Kept},
        {"the same bytes again", false,
         [](const std::string& p) { SaveBookOf(p, {"Adams"}); },  News::None,       "Adams",       false, News::None},
        {"a touch", false,
         [](const std::string& p) {
             const timespec times[2] = {{1'000'000, 0}, {1'000'000, 0}};
             utimensat(AT_FDCWD, p.c_str(), times, 0);
         },                                                        News::None,       "Adams",       false, News::None},
        {"no book any more", false,
         [](const std::string& p) { WriteBytes(p, {1, 2, 3}); },  News::Unreadable, "Adams",       true,  News::Kept},
        {"removed", false,
         [](const std::string& p) { unlink(p.c_str()); },          News::Removed,    "Adams",       true,  News::None},
        // clang-format on
    };
    for (const Case& c : kCases) {
        SaveBookOf(old, {"Adams"});
        OpenOld();
        if (c.changedHere) {
            AddBaker();
        }

        c.act(old);

        EXPECT_EQ(book.FollowFile(), c.news) << c.name;
        EXPECT_EQ(NamesIn(book.Book()), c.names) << c.name;
        EXPECT_EQ(book.Book().IsModified(), c.modified ? 1 : 0) << c.name;
        EXPECT_EQ(book.Name(), old) << c.name;
        EXPECT_EQ(book.FollowFile(), c.again) << c.name;
    }
}

TEST_F(OpenBookTest, OnlyAWriteToTheDocumentItselfCountsAsAnotherProgramsAndOnlyUntilTheSave)
{
    OpenOld();
    AddBaker();
    EXPECT_FALSE(book.ChangedElsewhere(old));

    SaveBookOf(old, {"Dean"});
    SaveBookOf(other, {"Evans"});

    EXPECT_TRUE(book.ChangedElsewhere(old));
    EXPECT_TRUE(book.ChangedElsewhere(dir.Path() + "/./old.dlk")) << "another spelling";
    EXPECT_FALSE(book.ChangedElsewhere(other));
    ASSERT_EQ(book.Save(), Result::Saved);
    EXPECT_FALSE(book.ChangedElsewhere(old));
    EXPECT_EQ(NamesIn(old), "Adams Baker");
}

TEST_F(OpenBookTest, ReloadTakesWhatAnotherProgramWroteOverTheChangesMadeHere)
{
    OpenOld();
    AddBaker();
    SaveBookOf(old, {"Dean"});

    EXPECT_TRUE(book.Reload());
    EXPECT_EQ(NamesIn(book.Book()), "Dean");
    EXPECT_EQ(book.Book().IsModified(), 0);
    EXPECT_FALSE(book.ChangedElsewhere(old));

    WriteBytes(old, {1, 2, 3});
    EXPECT_FALSE(book.Reload());
    EXPECT_EQ(NamesIn(book.Book()), "Dean");
    EXPECT_EQ(book.Book().IsModified(), 1) << "Save writes the book again";
}

TEST_F(OpenBookTest, NewLeavesTheOldFileBehind)
{
    OpenOld();
    AddBaker();

    book.New();

    EXPECT_EQ(book.Name(), "");
    EXPECT_EQ(book.Book().IsPristine(), 1);
    EXPECT_EQ(book.Book().IsModified(), 0);
    SaveBookOf(old, {"Dean"});
    EXPECT_EQ(book.FollowFile(), News::None);
    EXPECT_FALSE(book.ChangedElsewhere(old));
    book.LookNow();
    EXPECT_EQ(changes, 0) << "the old file is no longer watched";
}

TEST_F(OpenBookTest, TheWatcherFollowsTheDocumentAsItIsOpenedAndSavedUnderANewName)
{
    OpenOld();
    SaveBookOf(old, {"Dean"});
    ASSERT_TRUE(desktop::WaitForFileWatch(kDeadlineMs));
    EXPECT_EQ(changes, 1);

    EXPECT_FALSE(book.Open(dir / "missing.dlk"));
    SaveBookOf(old, {"Evans"});
    ASSERT_TRUE(desktop::WaitForFileWatch(kDeadlineMs))
        << "a failed open keeps watching the document";
    EXPECT_EQ(changes, 2);

    // LookNow hands on at once what the watcher has seen, without waiting for its next look.
    ASSERT_EQ(book.SaveAs(dir / "copy.dlk"), Result::Saved);
    book.LookNow();
    EXPECT_EQ(changes, 3) << "the save of its own is seen as well";
    EXPECT_EQ(book.FollowFile(), News::None) << "and is no news";
    SaveBookOf(old, {"Fox"});
    book.LookNow();
    EXPECT_EQ(changes, 3) << "the old name is left behind";
    SaveBookOf(dir / "copy.dlk", {"Grant"});
    book.LookNow();
    EXPECT_EQ(changes, 4);
}

TEST_F(OpenBookTest, TheLockIsHeldExactlyWhileTheDocumentHasUnsavedChanges)
{
    OpenOld();
    book.SyncLock();
    EXPECT_EQ(LockFoundAt(old), BookLock::Result::Taken) << "unchanged";

    AddBaker();
    book.SyncLock();
    EXPECT_EQ(LockFoundAt(old), BookLock::Result::HeldByWindow) << "changed";

    ASSERT_EQ(book.Save(), Result::Saved);
    book.SyncLock();
    EXPECT_EQ(LockFoundAt(old), BookLock::Result::Taken) << "saved";

    book.New();
    book.Book().StoreEntry(0, Person("Bob", "Baker"));
    book.SyncLock();
    EXPECT_EQ(LockFoundAt(old), BookLock::Result::Taken) << "a changed book without a file";
}

TEST_F(OpenBookTest, ARecentBookThatIsGoneLeavesTheListOneThatIsNoBookStays)
{
    WriteBytes(dir / "short.dlk", {1, 2, 3});
    RecentBooks::Add(dir / "missing.dlk");
    RecentBooks::Add(dir / "short.dlk");
    RecentBooks::Add(other);
    OpenOld();

    EXPECT_FALSE(book.OpenRecent(dir / "missing.dlk"));
    EXPECT_FALSE(book.OpenRecent(dir / "short.dlk"));
    EXPECT_EQ(book.RecentNames(), (Names{old, other, dir / "short.dlk"}));
    EXPECT_EQ(book.Name(), old);

    EXPECT_TRUE(book.OpenRecent(other));
    EXPECT_EQ(book.RecentNames(), (Names{other, old, dir / "short.dlk"}));
    EXPECT_EQ(NamesIn(book.Book()), "Clark");
}

} // namespace
