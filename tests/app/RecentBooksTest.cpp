// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RecentBooks.h"

#include "book/BookFiles.h"
#include "desktop/TUserSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Names = std::vector<std::string>;

class RecentBooksTest : public testing::Test
{
protected:
    void SetUp() override { desktop::TUserSettings::WriteList("recentBooks", {}); }

    TempDir dir;
};

TEST_F(RecentBooksTest, TheLatestComesFirstEachBookOnceAndFourAtMost)
{
    for (const char* name : {"a.dlk", "b.dlk", "c.dlk", "d.dlk"}) {
        WriteBytes(dir / name, {1});
        RecentBooks::Add(dir / name);
    }
    ASSERT_EQ(RecentBooks::Names(),
              (Names{dir / "d.dlk", dir / "c.dlk", dir / "b.dlk", dir / "a.dlk"}));

    RecentBooks::Add(dir / "e.dlk");
    EXPECT_EQ(RecentBooks::Names(),
              (Names{dir / "e.dlk", dir / "d.dlk", dir / "c.dlk", dir / "b.dlk"}));

    // The same book under other spellings moves up rather than coming twice.
    ASSERT_EQ(symlink((dir / "c.dlk").c_str(), (dir / "link.dlk").c_str()), 0);
    RecentBooks::Add(dir.Path() + "/./sub/../c.dlk");
    EXPECT_EQ(RecentBooks::Names(),
              (Names{dir / "c.dlk", dir / "e.dlk", dir / "d.dlk", dir / "b.dlk"}));
    RecentBooks::Add(dir / "link.dlk");
    EXPECT_EQ(RecentBooks::Names(),
              (Names{dir / "link.dlk", dir / "e.dlk", dir / "d.dlk", dir / "b.dlk"}));

    RecentBooks::Remove(dir / "d.dlk");
    EXPECT_EQ(RecentBooks::Names(), (Names{dir / "link.dlk", dir / "e.dlk", dir / "b.dlk"}));
}

TEST_F(RecentBooksTest, TheBookInUseIsTheLatestThatStillExists)
{
    EXPECT_EQ(RecentBooks::LatestExisting(), "") << "an empty list";
    for (const char* name : {"old.dlk", "kept.dlk", "gone.dlk"}) {
        WriteBytes(dir / name, {1});
        RecentBooks::Add(dir / name);
    }
    std::filesystem::create_directory(dir / "folder.dlk");
    RecentBooks::Add(dir / "folder.dlk");
    ASSERT_EQ(unlink((dir / "gone.dlk").c_str()), 0);

    EXPECT_EQ(RecentBooks::LatestExisting(), dir / "kept.dlk");
    EXPECT_EQ(RecentBooks::Names().size(), 4u) << "a book missing now may come back";

    ASSERT_EQ(unlink((dir / "kept.dlk").c_str()), 0);
    ASSERT_EQ(unlink((dir / "old.dlk").c_str()), 0);
    EXPECT_EQ(RecentBooks::LatestExisting(), "");
}

TEST_F(RecentBooksTest, ARelativeNameIsKeptAbsoluteInTheUsersConfigurationFolder)
{
    char previous[4096];
    ASSERT_EQ(getcwd(previous, sizeof previous), previous);
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    RecentBooks::Add("family.dlk");
    ASSERT_EQ(chdir(previous), 0);

    EXPECT_EQ(RecentBooks::Names(), Names{dir / "family.dlk"});
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(config, nullptr);
    std::ifstream file(std::string(config) + "/datelark/datelark.conf");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find(dir / "family.dlk"), std::string::npos) << text.str();
}

TEST(RecentBooks, TheMenuTextNumbersTheBookAndShowsItsNameAsWritten)
{
    struct Case
    {
        const char* name;
        int index;
        std::string book;
        std::string text;
    };
    const std::string home = std::getenv("HOME") == nullptr ? "" : std::getenv("HOME");
    ASSERT_FALSE(home.empty());
    const Case kCases[] = {
        // clang-format off
        {"the latest",            0, "/srv/books/family.dlk",   "&1 /srv/books/family.dlk"},
        {"the fourth",            3, "/srv/b.dlk",              "&4 /srv/b.dlk"},
        {"in the home folder",    0, home + "/books/a.dlk",     "&1 ~/books/a.dlk"},
        {"beside the home folder", 0, home + "x/a.dlk",         "&1 " + home + "x/a.dlk"},
        {"an ampersand",          1, "/srv/Smith & Co.dlk",     "&2 /srv/Smith && Co.dlk"},
        {"a letter beyond ASCII", 0, "/srv/f\xC3\xA9te.dlk",    "&1 /srv/f\xE9te.dlk"},
        // clang-format on
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(RecentBooks::MenuText(c.index, c.book), c.text) << c.name;
    }
}

} // namespace
