// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/SafeFile.h"

#include "book/BookFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(SafeFile, AFailureSaysWhyAndNamesTheFolderOnlyWhenNoTemporaryCouldBeMadeThere)
{
    struct Case
    {
        const char* name;
        std::string (*make)(const TempDir&);
        const char* reason;
        bool namesFolder;
    };
    const Case kCases[] = {
        // clang-format off
        {"a directory",        [](const TempDir& d) { mkdir((d / "sub").c_str(), 0700);
                                                      return d / "sub"; },
            "Is a directory", false},
        {"a fifo",             [](const TempDir& d) { mkfifo((d / "f").c_str(), 0600);
                                                      return d / "f"; },
            "Not a regular file", false},
        {"a loop of links",    [](const TempDir& d) { symlink("b", (d / "a").c_str());
                                                      symlink("a", (d / "b").c_str());
                                                      return d / "a"; },
            "Too many levels of symbolic links", false},
        {"below a plain file", [](const TempDir& d) { WriteBytes(d / "plain", {1});
                                                      return d / "plain/x.txt"; },
            "Not a directory", false},
        {"a missing folder",   [](const TempDir& d) { return d / "none/x.txt"; },
            "No such file or directory", true},
        // clang-format on
    };
    for (const Case& c : kCases) {
        TempDir dir;
        const std::string path = c.make(dir);
        const std::vector<std::string> names = dir.Names();
        SafeFileError error;
        EXPECT_FALSE(ReplaceFileSafely(path, "text", error)) << c.name;
        EXPECT_EQ(error.reason, c.reason) << c.name;
        EXPECT_EQ(error.folder, c.namesFolder ? dir / "none" : "") << c.name;
        EXPECT_FALSE(error.replaced) << c.name;
        EXPECT_EQ(dir.Names(), names) << c.name;
    }
}

TEST(SafeFile, AGivenModeServesANewFileWhateverTheUmaskButNeverChangesAnOldOne)
{
    TempDir dir;
    const mode_t saved = umask(077);
    SafeFileError error;
    const bool created = ReplaceFileSafely(dir / "new.txt", "new", error, 0644);
    umask(saved);
    ASSERT_TRUE(created) << error.reason;
    EXPECT_EQ(ModeOf(dir / "new.txt"), 0644u);

    ASSERT_EQ(chmod((dir / "new.txt").c_str(), 0600), 0);
    ASSERT_TRUE(ReplaceFileSafely(dir / "new.txt", "again", error, 0644)) << error.reason;
    EXPECT_EQ(ModeOf(dir / "new.txt"), 0600u);
    EXPECT_EQ(ReadBytes(dir / "new.txt"), (std::vector<uint8_t>{'a', 'g', 'a', 'i', 'n'}));
}

// After the rename the new file is in place; only its name may not survive a crash yet. The
// error must say so, for the callers' messages to be true.
TEST(SafeFile, AFailedSyncOfTheFolderSaysTheNewFileIsInPlace)
{
    TempDir dir;
    WriteBytes(dir / "book.dlk", {'o', 'l', 'd'});
    setenv("DATELARK_TEST_SYNC_FAULT", "directory", 1);
    SafeFileError error;
    const bool replaced = ReplaceFileSafely(dir / "book.dlk", "new", error);
    unsetenv("DATELARK_TEST_SYNC_FAULT");
    EXPECT_FALSE(replaced);
    EXPECT_TRUE(error.replaced);
    EXPECT_EQ(error.reason, "Input/output error");
    EXPECT_EQ(error.folder, "");
    EXPECT_EQ(ReadBytes(dir / "book.dlk"), (std::vector<uint8_t>{'n', 'e', 'w'}));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"book.dlk"});
}

struct Owner
{
    uid_t uid;
    gid_t gid;
    mode_t mode;
    bool operator==(const Owner&) const = default;
};

Owner OwnerOf(const std::string& path)
{
    struct stat info = {};
    stat(path.c_str(), &info);
    return {info.st_uid, info.st_gid, info.st_mode & 07777};
}

void PrintTo(const Owner& owner, std::ostream* out)
{
    *out << owner.uid << ":" << owner.gid << " " << std::oct << owner.mode;
}

// Replacing by rename needs only the folder's rights, so it could write over what the user may
// not write in place, or hand someone's book to the saver.
TEST(SafeFile, RefusesToReplaceWhatTheUserCouldNotHaveWrittenInPlace)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "making files of another user needs the superuser";
    }
    struct Case
    {
        const char* name;
        Owner file;
        const char* reason;
    };
    const Case kCases[] = {
        // clang-format off
        {"one's own read-only book",           {kNobody, kNogroup, 0444}, "Permission denied"},
        {"someone else's book",                {0,       0,        0644}, "Permission denied"},
        {"someone else's book one may write",  {0,       0,        0666},
            "Cannot keep the file's owner and group: Operation not permitted"},
        // clang-format on
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_EQ(chown(dir.Path().c_str(), kNobody, kNogroup), 0);
        const std::string path = dir / "book.dlk";
        WriteBytes(path, {'o', 'l', 'd'});
        ASSERT_EQ(chown(path.c_str(), c.file.uid, c.file.gid), 0);
        ASSERT_EQ(chmod(path.c_str(), c.file.mode), 0);

        const int result = RunInChild([&] {
            if (!DropPrivileges()) {
                return 99;
            }
            SafeFileError error;
            if (ReplaceFileSafely(path, "new", error)) {
                return 1;
            }
            return error.reason == c.reason && !error.replaced ? 0 : 2;
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(ReadBytes(path), (std::vector<uint8_t>{'o', 'l', 'd'}));
        EXPECT_EQ(OwnerOf(path), c.file);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"book.dlk"});
    }
}

TEST(SafeFile, TheSuperuserLeavesAUsersBookToItsUser)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "giving a file to another user needs the superuser";
    }
    TempDir dir;
    const std::string path = dir / "book.dlk";
    WriteBytes(path, {'o', 'l', 'd'});
    ASSERT_EQ(chown(path.c_str(), kNobody, kNogroup), 0);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    SafeFileError error;
    ASSERT_TRUE(ReplaceFileSafely(path, "new", error)) << error.reason;
    EXPECT_EQ(OwnerOf(path), (Owner{kNobody, kNogroup, 0640}));
    EXPECT_EQ(ReadBytes(path), (std::vector<uint8_t>{'n', 'e', 'w'}));
}

// The temporaries of a save are hidden files named after the file they replace; a save killed
// before its rename leaves one, and a later save of the same file removes it once it is old
// enough and no saver holds it.
TEST(SafeFile, ALaterSaveRemovesOnlyTheStaleTemporariesOfItsOwnFile)
{
    TempDir dir;
    const std::string path = dir / "book.dlk";
    WriteBytes(path, {'o', 'l', 'd'});
    const int killed = RunInChild([&] {
        setenv("DATELARK_TEST_SYNC_FAULT", "kill", 1);
        SafeFileError error;
        ReplaceFileSafely(path, "lost", error);
        return 0;
    });
    EXPECT_EQ(killed, -1);
    std::vector<std::string> names = dir.Names();
    ASSERT_EQ(names.size(), 2u);
    const std::string leftover = names[0];
    EXPECT_EQ(leftover.rfind(".book.dlk.", 0), 0u) << leftover;
    EXPECT_EQ(ReadBytes(path), (std::vector<uint8_t>{'o', 'l', 'd'}));

    // The same name's length and form, but fresh; old but held by a live saver; old but of
    // another book; and the leftover, made old.
    const std::string fresh = ".book.dlk" + leftover.substr(9, leftover.size() - 15) + "Fresh1";
    const std::string held = ".book.dlk" + leftover.substr(9, leftover.size() - 15) + "Held01";
    const std::string other = ".other.dlk" + leftover.substr(9);
    for (const std::string& name : {fresh, held, other}) {
        WriteBytes(dir / name, {'x'});
    }
    const timespec anHourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    for (const std::string& name : {leftover, held, other}) {
        ASSERT_EQ(utimensat(AT_FDCWD, (dir / name).c_str(), anHourAgo, 0), 0) << name;
    }
    const int saver = open((dir / held).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(saver, 0);
    ASSERT_EQ(flock(saver, LOCK_EX), 0);

    SafeFileError error;
    ASSERT_TRUE(ReplaceFileSafely(path, "new", error)) << error.reason;
    close(saver);
    std::vector<std::string> expected = {"book.dlk", fresh, held, other};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.Names(), expected);
    EXPECT_EQ(ReadBytes(path), (std::vector<uint8_t>{'n', 'e', 'w'}));
}

TEST(SafeFile, TheTemporaryOfTheLongestNameStillFitsItsFolder)
{
    TempDir dir;
    // 255 bytes, the longest name a folder takes, with a character of two bytes just where the
    // temporary's name, which needs 17 bytes of its own, has to cut it.
    const std::string name = std::string(237, 'n') + "\xC3\xA9" + std::string(16, 'n');
    const std::string path = dir / name;
    const int killed = RunInChild([&] {
        setenv("DATELARK_TEST_SYNC_FAULT", "kill", 1);
        SafeFileError error;
        ReplaceFileSafely(path, "lost", error);
        return 0;
    });
    EXPECT_EQ(killed, -1);
    const std::vector<std::string> names = dir.Names();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_LE(names[0].size(), 255u);
    EXPECT_EQ(names[0].rfind("." + std::string(237, 'n') + ".", 0), 0u) << names[0];
}

} // namespace
