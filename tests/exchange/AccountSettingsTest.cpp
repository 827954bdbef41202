// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/AccountSettings.h"

#include "book/BookFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// Checks the store that keeps a calendar and contacts account for each book in one settings file
// apart from the books. Tests create small book files in a temporary folder, write accounts with
// Keep, and read them back with ReadOf or as raw text with FileText. A book serves only as the key
// to its account, so its content does not matter. The last test lets two threads update the same
// settings file through separate stores.
class Accounts : public testing::Test
{
protected:
    std::string Book(const std::string& name)
    {
        const std::string path = dir / name;
        // The temporary stream closes at the end of the statement, so the six bytes are on disk
        // before the path is returned. The size check in the first test counts on them.
        std::ofstream(path) << "a book";
        return path;
    }

    BookAccount ReadOf(const std::string& book)
    {
        BookAccount account;
        std::string error;
        // Reading a book without an account succeeds and gives an empty one; false is kept for
        // real errors.
        EXPECT_TRUE(store.Read(book, account, error)) << error;
        return account;
    }

    void Keep(const std::string& book, const BookAccount& account)
    {
        std::string error;
        // A failed ASSERT leaves only this helper. The test is marked as failed but runs on after
        // the call.
        ASSERT_TRUE(store.Write(book, account, error)) << error;
    }

    std::string FileText() const
    {
        const std::vector<uint8_t> bytes = ReadBytes(store.File());
        return {bytes.begin(), bytes.end()};
    }

    TempDir dir;
    // Built after dir, whose path it needs. Nothing here makes the folders config/datelark, so the
    // first write has to.
    AccountSettings store{dir / "config/datelark/accounts.conf"};
    // The first field, the book's id, stays empty, as EnsureBookId gives it out. The second
    // account also lacks a contacts address, so a partly filled account has to survive as well.
    const BookAccount family{"", "https://cloud.example.org/cal/ann/family/",
                             "https://cloud.example.org/card/ann/contacts/", "ann"};
    const BookAccount club{"", "http://127.0.0.1:5232/bob/club/", "", "bob"};
};

// Compares the fields one by one. A field added to BookAccount has to be added here too, or the
// tests will not notice when it gets lost.
bool operator==(const BookAccount& a, const BookAccount& b)
{
    return a.bookId == b.bookId && a.caldavUrl == b.caldavUrl && a.carddavUrl == b.carddavUrl &&
           a.user == b.user;
}

TEST_F(Accounts, EachBookKeepsItsOwnInAFileOnlyTheUserReads)
{
    const std::string first = Book("family.dlk");
    const std::string second = Book("club.dlk");
    EXPECT_TRUE(ReadOf(first) == BookAccount{}) << "nothing is kept before a write";
    Keep(first, family);
    Keep(second, club);
    EXPECT_TRUE(ReadOf(first) == family);
    EXPECT_TRUE(ReadOf(second) == club);
    EXPECT_EQ(ModeOf(store.File()), 0600u);
    EXPECT_EQ(ReadBytes(first).size(), 6u) << "the book itself is never written";

    // Writing an empty account removes the book's record. The search for its name in the raw text
    // shows that no blank record stays behind, which ReadOf alone could not tell.
    Keep(second, {});
    EXPECT_TRUE(ReadOf(second) == BookAccount{});
    EXPECT_TRUE(ReadOf(first) == family);
    EXPECT_EQ(FileText().find("club.dlk"), std::string::npos) << "an empty account leaves";
}

TEST_F(Accounts, TheBookIsFoundByItsFileHoweverItIsNamed)
{
    const std::string book = Book("family.dlk");
    // The folder has to exist, because the file system resolves "sub/.." only through a real
    // folder.
    std::filesystem::create_directory(dir / "sub");
    std::filesystem::create_symlink(book, dir / "link.dlk");
    Keep(book, family);
    const std::string names[] = {dir / "link.dlk", dir / "sub/../family.dlk",
                                 dir.Path() + "//family.dlk"};
    for (const std::string& name : names) {
        EXPECT_TRUE(ReadOf(name) == family) << name;
    }
    const std::string cwd = std::filesystem::current_path();
    // The working directory belongs to the whole process, so it is put back before the result is
    // checked and later tests start from the usual place.
    std::filesystem::current_path(dir.Path());
    const BookAccount relative = ReadOf("family.dlk");
    std::filesystem::current_path(cwd);
    EXPECT_TRUE(relative == family);
}

TEST_F(Accounts, FileNamesOfAnyBytesAndLinesOfALaterVersionSurvive)
{
    // The name holds a real line break and also a backslash followed by the letter n, besides both
    // brackets. An escape that did not double the backslash would mix up the first two.
    const std::string odd = Book("a]\nb\\n[c.dlk");
    const std::string plain = Book("plain.dlk");
    Keep(odd, family);
    {
        std::ofstream(store.File(), std::ios::app) << "colour=blue\n";
    }
    // Writing another book's account rewrites the file, and that rewrite must carry along both the
    // odd name and the unknown line.
    Keep(plain, club);
    EXPECT_TRUE(ReadOf(odd) == family);
    EXPECT_TRUE(ReadOf(plain) == club);
    EXPECT_NE(FileText().find("\ncolour=blue\n"), std::string::npos);
}

TEST_F(Accounts, ABookGetsOneIdOfItsOwnThatStays)
{
    const std::string first = Book("family.dlk");
    const std::string second = Book("club.dlk");
    Keep(first, family);
    std::string id1, again, id2, error;
    ASSERT_TRUE(store.EnsureBookId(first, id1, error)) << error;
    ASSERT_TRUE(store.EnsureBookId(first, again, error)) << error;
    // This book has no account yet and still gets an id.
    ASSERT_TRUE(store.EnsureBookId(second, id2, error)) << error;
    EXPECT_EQ(id1.size(), 32u);
    EXPECT_EQ(again, id1);
    EXPECT_NE(id2, id1);
    EXPECT_EQ(ReadOf(first).caldavUrl, family.caldavUrl) << "the id leaves the rest as it was";
}

TEST_F(Accounts, SaveAsTakesTheAccountToTheNewFile)
{
    const std::string old = Book("family.dlk");
    const std::string taken = Book("taken.dlk");
    Keep(old, family);
    Keep(taken, club);
    std::string error;
    // The target already has an account of its own, which the move replaces; the old file ends up
    // with none.
    ASSERT_TRUE(store.Move(old, taken, error)) << error;
    EXPECT_TRUE(ReadOf(taken) == family);
    EXPECT_TRUE(ReadOf(old) == BookAccount{});
    ASSERT_TRUE(store.Move(dir / "none.dlk", old, error)) << error;
    EXPECT_TRUE(ReadOf(old) == BookAccount{}) << "a book without an account moves nothing";
    ASSERT_TRUE(store.Move(taken, dir / "not-yet.dlk", error)) << error;
    EXPECT_TRUE(ReadOf(dir / "not-yet.dlk") == family) << "the new file need not exist yet";
}

TEST_F(Accounts, AFileThatCannotBeWrittenIsSaidAndNothingIsLost)
{
    const std::string book = Book("family.dlk");
    Keep(book, family);
    // A folder in the place of the file's folder stops any write, for root too.
    AccountSettings blocked{dir / "family.dlk/accounts.conf"};
    std::string error;
    // The path runs through family.dlk, a regular file, so no folder can be opened or made there.
    // That holds whatever the user's rights. The error text has to name the path.
    EXPECT_FALSE(blocked.Write(book, club, error));
    EXPECT_NE(error.find("family.dlk"), std::string::npos) << error;
    EXPECT_TRUE(ReadOf(book) == family);
}

// Two programs keep accounts at the same moment, each of other books (the window after a
// Save As, the companion for another book): every update is found afterwards. Each writer has
// a store of its own, as two programs would; without the lock one read-modify-write would
// write the file back without what the other had just kept.
TEST_F(Accounts, TwoWritersAtOnceLoseNoUpdate)
{
    constexpr int kBooksEach = 40;
    std::vector<std::string> books[2];
    for (int writer = 0; writer < 2; ++writer) {
        for (int book = 0; book < kBooksEach; ++book) {
            // All books are created before the threads start, so the threads only read these
            // lists.
            books[writer].push_back(Book(std::to_string(writer) + "-" + std::to_string(book)));
        }
    }
    // Each element is written by one thread and read only after the joins, so the array needs no
    // lock.
    std::string ids[2][kBooksEach];
    std::vector<std::thread> writers;
    for (int writer = 0; writer < 2; ++writer) {
        // The number is captured by value, because the loop changes its variable while the thread
        // is running.
        writers.emplace_back([&, writer] {
            const AccountSettings own{store.File()};
            std::string error;
            for (int book = 0; book < kBooksEach; ++book) {
                const std::string& path = books[writer][book];
                // Two updates for each book make 2 * 40 * 2 = 160 rewrites of the one file, many
                // of them likely to meet.
                EXPECT_TRUE(own.Write(path, writer == 0 ? family : club, error)) << error;
                EXPECT_TRUE(own.EnsureBookId(path, ids[writer][book], error)) << error;
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    for (int writer = 0; writer < 2; ++writer) {
        for (int book = 0; book < kBooksEach; ++book) {
            const BookAccount kept = ReadOf(books[writer][book]);
            BookAccount expected = writer == 0 ? family : club;
            // The id is added to the expected account, so the comparison covers both updates: the
            // account from Write and the id from EnsureBookId.
            expected.bookId = ids[writer][book];
            EXPECT_EQ(ids[writer][book].size(), 32u);
            EXPECT_TRUE(kept == expected) << books[writer][book] << " lost its update";
        }
    }
}

} // namespace
