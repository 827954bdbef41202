// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/BdayDoc.h"
#include "book/BookFiles.h"
#include "cli/IcsExpectations.h"
#include "cli/RadicaleServer.h"
#include "cli/RunProgram.h"
#include "cli/ScopedEnv.h"
#include "support/KeyringDaemon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kUser = "ann";
constexpr const char* kPassword = "Tr0ub4dor-and-3";

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The companion with no password of the environment's or ~/.netrc's: what it gets, it gets
// from the keyring, and the user from the book's accounts.
class KeyringPassword : public testing::Test
{
protected:
    void SetUp() override
    {
        BdayDoc book;
        for (const Planned& item : PlannedEvents()) {
            book.StoreEntry(item.slot, item.entry);
        }
        ASSERT_EQ(book.Save(BookPath()), 1);
    }

    std::string BookPath() const { return dir / "book.dlk"; }

    ProgramResult Cli(const std::vector<std::string>& args)
    {
        ProgramResult result = RunProgram(DATELARK_CLI, args);
        EXPECT_EQ(result.out.find(kPassword), std::string::npos);
        EXPECT_EQ(result.err.find(kPassword), std::string::npos);
        return result;
    }

    ProgramResult PublishTo(const RadicaleServer& server, const std::string& path = "/ann/b/")
    {
        return Cli({"publish", BookPath(), "--caldav", server.Origin() + path, "--create"});
    }

    void KeepInKeyring(const RadicaleServer& server, const std::string& password)
    {
        ASSERT_EQ(
            KeyringDaemon::Run({"secret-tool", "store", "--label=Datelark", "xdg:schema",
                                "org.datelark.Password", "server", server.Origin(), "user", kUser},
                               password),
            0);
    }

    TempDir dir;
    ScopedEnv clientUser{"DAV_USER", kUser};
    ScopedEnv clientPassword{"DAV_PASSWORD", ""};
    ScopedEnv home{"HOME", dir.Path().c_str()};
    ScopedEnv config{"XDG_CONFIG_HOME", (dir / "config").c_str()};
    ScopedEnv noPassword{"DATELARK_PASSWORD", nullptr};
    KeyringDaemon keyring;
};

TEST_F(KeyringPassword, ThePasswordKeptInTheKeyringIsTheOneSent)
{
    ASSERT_TRUE(keyring.Ready());
    RadicaleServer server(MakeFolder(dir, "server"), kUser, kPassword);
    ASSERT_NE(server.Port(), 0);
    ASSERT_EQ(Cli({"accounts", BookPath(), "--user", kUser}).exitCode, 0);
    KeepInKeyring(server, kPassword);

    const ProgramResult result = PublishTo(server);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(Count(result.out, "added\t"), PlannedEvents().size()) << result.out;
}

TEST_F(KeyringPassword, AWrongPasswordIsSaidOnceAndNotTriedAgain)
{
    ASSERT_TRUE(keyring.Ready());
    RadicaleServer server(MakeFolder(dir, "server"), kUser, kPassword);
    ASSERT_NE(server.Port(), 0);
    ASSERT_EQ(Cli({"accounts", BookPath(), "--user", kUser}).exitCode, 0);
    KeepInKeyring(server, "not it");

    const ProgramResult result = PublishTo(server);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(Count(result.err, "401 Unauthorized"), 1u) << result.err;
    // One attempt with the empty password curl sends for a user ~/.netrc knows nothing of,
    // one with the keyring's, and no more.
    EXPECT_EQ(Count(ReadText(dir / "server/radicale.log"), "Failed login attempt"), 2u)
        << ReadText(dir / "server/radicale.log");
}

// --clear forgets the book's password in the keyring, unless another book names the same
// server and user: the two share the one entry.
TEST_F(KeyringPassword, ClearForgetsTheBooksPasswordOnceNoOtherBookNamesIt)
{
    ASSERT_TRUE(keyring.Ready());
    const std::string server = "https://cloud.example.org";
    const std::string calendar = server + "/remote.php/dav/calendars/ann/b/";
    const std::string club = dir / "club.dlk";
    ASSERT_EQ(BdayDoc().Save(club), 1);
    for (const std::string& book : {BookPath(), club}) {
        ASSERT_EQ(Cli({"accounts", book, "--caldav", calendar, "--user", kUser}).exitCode, 0);
    }
    const auto keep = [&server](const char* user, const char* password) {
        return KeyringDaemon::Run({"secret-tool", "store", "--label=Datelark", "xdg:schema",
                                   "org.datelark.Password", "server", server, "user", user},
                                  password);
    };
    ASSERT_EQ(keep(kUser, kPassword), 0);
    ASSERT_EQ(keep("bob", "bobs-own"), 0);
    const auto kept = [&server](const char* user) {
        return RunProgram("/usr/bin/secret-tool", {"lookup", "xdg:schema", "org.datelark.Password",
                                                   "server", server, "user", user})
            .out;
    };

    const ProgramResult first = Cli({"accounts", BookPath(), "--clear"});
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(first.err.find("stays in the keyring: " + club + " uses it too"), std::string::npos)
        << first.err;
    EXPECT_EQ(kept(kUser), kPassword);

    const ProgramResult last = Cli({"accounts", club, "--clear"});
    EXPECT_EQ(last.exitCode, 0) << last.err;
    EXPECT_EQ(last.err, "");
    EXPECT_EQ(kept(kUser), "");
    EXPECT_EQ(kept("bob"), "bobs-own") << "another user's password is left alone";
}

// Without a bus no keyring can answer: asked, the companion says so.
TEST_F(KeyringPassword, TheKeyringIsAskedOnlyWhenTheServerWantsAPassword)
{
    ScopedEnv noBus{"DBUS_SESSION_BUS_ADDRESS", kNoBusAddress};
    ASSERT_EQ(Cli({"accounts", BookPath(), "--user", kUser}).exitCode, 0);
    {
        RadicaleServer open(MakeFolder(dir, "open"), kUser, "");
        ASSERT_NE(open.Port(), 0);
        // Nobody logs in there, so the user's folder is not made on its own.
        const ProgramResult folder =
            RunProgram(DATELARK_PYTHON, {DAV_CLIENT, "make-folder", open.Origin() + "/ann/"});
        ASSERT_EQ(folder.exitCode, 0) << folder.err;
        const ProgramResult result = PublishTo(open);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err.find("keyring"), std::string::npos) << result.err;
    }
    RadicaleServer guarded(MakeFolder(dir, "guarded"), kUser, kPassword);
    ASSERT_NE(guarded.Port(), 0);
    const ProgramResult result = PublishTo(guarded);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("no password from the keyring"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("401 Unauthorized"), std::string::npos) << result.err;
}

} // namespace
