#include "book/SafeFile.h"

#include "book/BookFiles.h"

#include <gtest/gtest.h>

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

} // namespace
