// SPDX-License-Identifier: GPL-3.0-or-later
#include "reminder/UserState.h"

#include "book/BookFiles.h"
#include "cli/ScopedEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Handed to the functions as today, so the result doesn't depend on the date of the run.
constexpr int32_t kToday = 2'191'455;

std::string ReadText(const std::string& path)
{
    const std::vector<uint8_t> bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

void WriteText(const std::string& path, const std::string& text)
{
    WriteBytes(path, {text.begin(), text.end()});
}

// Uses lstat, which looks at the name itself, so a symbolic link counts as existing even when its
// target is gone.
bool Exists(const std::string& path)
{
    struct stat info = {};
    return lstat(path.c_str(), &info) == 0;
}

class UserStateTest : public testing::Test
{
protected:
    std::string StateFile() const { return home / ".local/state/datelark/timer.txt"; }

    // The order of these members matters: home is built first because homeVariable reads its path,
    // and members are destroyed in reverse, so the variables are let go before the folder.
    TempDir home;
    ScopedEnv homeVariable{"HOME", home.Path().c_str()};
    // A null value unsets the variable, so a setting on the tester's machine can't send the tests
    // outside the temporary home.
    ScopedEnv stateVariable{"XDG_STATE_HOME", nullptr};
};

} // namespace

TEST_F(UserStateTest, TheFolderFollowsTheBaseDirectoryRules)
{
    struct Case
    {
        const char* name;
        const char* stateHome;
        std::string folder;
    };
    // Only an absolute path in the variable is followed, with the program's folder added to it;
    // the other three rows fall back to the folder under the home.
    const Case cases[] = {
        // clang-format off
        {"unset",              nullptr,       home / ".local/state/datelark"},
        {"empty",              "",            home / ".local/state/datelark"},
        {"relative, ignored",  "state",       home / ".local/state/datelark"},
        {"absolute",           "/srv/state",  "/srv/state/datelark"},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one turn of the loop, on top of the fixture's own setting.
        ScopedEnv variable("XDG_STATE_HOME", c.stateHome);
        EXPECT_EQ(UserStateFolder(), c.folder);
    }
}

TEST_F(UserStateTest, PreparingMakesTheFolderPrivateWithTheFoldersAboveIt)
{
    std::string reason;
    EXPECT_EQ(PrepareUserLastCheckFile(kToday, reason), StateFile()) << reason;
    struct stat info = {};
    ASSERT_EQ(stat((home / ".local/state/datelark").c_str(), &info), 0);
    // The mask drops the file type and keeps the permission bits together with setuid, setgid and
    // sticky, so 0700 means access for the owner and nothing besides.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    ASSERT_EQ(stat((home / ".local/state").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_FALSE(Exists(StateFile())) << "the engine makes the file itself";
}

TEST_F(UserStateTest, APlaceThatCannotBeMadeSaysWhy)
{
    // A plain file has the name of a folder on the way, so nothing can be made below it. The
    // result is then an empty path, and the reason names the place.
    WriteText(home / ".local", "a file where the folder should be");
    std::string reason;
    EXPECT_EQ(PrepareUserLastCheckFile(kToday, reason), "");
    EXPECT_NE(reason.find(home / ".local"), std::string::npos) << reason;
}

TEST_F(UserStateTest, TheHomeFoldersTimerFileIsTakenOverOnceAndRemoved)
{
    struct Case
    {
        const char* name;
        std::string old;
        std::string taken;
    };
    const Case cases[] = {
        // clang-format off
        {"yesterday",               std::to_string(kToday - 1) + "\n", std::to_string(kToday - 1) + "\n"},
        {"today",                   std::to_string(kToday) + "\n",     std::to_string(kToday) + "\n"},
        {"a day to come is none",   std::to_string(kToday + 3) + "\n", "0\n"},
        {"no digits is none",       "none\n",                          "0\n"},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before has left a state file, and a home file is taken over only where there is
        // none. In the first row there is nothing to remove and the failing call does no harm.
        unlink(StateFile().c_str());
        WriteText(home / "timer.txt", c.old);
        std::string reason;
        ASSERT_EQ(PrepareUserLastCheckFile(kToday, reason), StateFile()) << reason;
        EXPECT_EQ(ReadText(StateFile()), c.taken);
        EXPECT_FALSE(Exists(home / "timer.txt"));
    }

    // Once the state folder has its own, a later home file is not the person's day.
    WriteText(home / "timer.txt", std::to_string(kToday - 9) + "\n");
    std::string reason;
    ASSERT_EQ(PrepareUserLastCheckFile(kToday, reason), StateFile());
    // Still the "0\n" that the table's last row left behind, so a new last row changes what is
    // expected here. The home file stays too, as it was not taken over.
    EXPECT_EQ(ReadText(StateFile()), "0\n");
    EXPECT_EQ(ReadText(home / "timer.txt"), std::to_string(kToday - 9) + "\n");
}

TEST_F(UserStateTest, AnEmptyHomeFileIsNotTakenOver)
{
    WriteText(home / "timer.txt", "");
    std::string reason;
    ASSERT_EQ(PrepareUserLastCheckFile(kToday, reason), StateFile());
    // An empty file holds no day to carry over, so no state file is made from it, not even one
    // with 0.
    EXPECT_FALSE(Exists(StateFile()));
}

TEST_F(UserStateTest, TheCompanionReadsTheWorkingFoldersFileFirstThenThePersonsOwn)
{
    TempDir work;
    char here[4096];
    // The working folder belongs to the whole process, so it is remembered here and set back at
    // the end for the tests that follow.
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(work.Path().c_str()), 0);

    EXPECT_EQ(FindLastCheckFile(), "") << "neither exists";
    std::string reason;
    ASSERT_EQ(PrepareUserLastCheckFile(kToday, reason), StateFile());
    // Preparing makes only the folder, so the file has to be written here before it can be found.
    WriteText(StateFile(), "5\n");
    EXPECT_EQ(FindLastCheckFile(), StateFile());
    WriteText(work / "timer.txt", "7\n");
    // The answer is a relative path, so it must be read while the working folder is still the
    // same, as the next check does. The 7 it gives tells this file from the other one, which holds
    // 5.
    EXPECT_EQ(FindLastCheckFile(), "timer.txt");

    int32_t day = 0;
    EXPECT_TRUE(ReadLastCheckDay(FindLastCheckFile(), day));
    EXPECT_EQ(day, 7);
    ASSERT_EQ(chdir(here), 0);
}
