// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/BdayDoc.h"
#include "book/BookFiles.h"
#include "cli/RunProgram.h"
#include "cli/ScopedEnv.h"
#include "cli/UsageErrors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kCalendar = "https://cloud.example.org/remote.php/dav/calendars/ann/b/";
// Plain http is accepted here only because the address is this machine; the same scheme with
// dav.example.org is refused in MistakesAreUsageErrors.
constexpr const char* kContacts = "http://127.0.0.1:5232/ann/contacts/";

ProgramResult Cli(const std::vector<std::string>& args)
{
    return RunProgram(DATELARK_CLI, args);
}

// Builds the whole expected output: all four lines appear even when a value is empty, so with
// nothing set it is "id\t\ncaldav\t\ncarddav\t\nuser\t\n". The id stays empty in all these tests.
std::string Shown(const std::string& caldav, const std::string& carddav, const std::string& user)
{
    return "id\t\ncaldav\t" + caldav + "\ncarddav\t" + carddav + "\nuser\t" + user + "\n";
}

class Accounts : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(BdayDoc().Save(book), 1);
        ASSERT_EQ(BdayDoc().Save(other), 1);
        // Kept so that a test can show, byte for byte, that storing settings left the book
        // untouched.
        bookBytes = ReadBytes(book);
    }

    ProgramResult Run(std::vector<std::string> args)
    {
        // Run({"--clear"}) becomes "accounts BOOK --clear"; a test that needs another book calls
        // Cli directly.
        args.insert(args.begin(), {"accounts", book});
        return Cli(args);
    }

    // Must stay the first member: members are initialised in the order declared, and config, book
    // and other all read it.
    TempDir dir;
    ScopedEnv config{"XDG_CONFIG_HOME", (dir / "config").c_str()};
    const std::string book = dir / "family.dlk";
    const std::string other = dir / "club.dlk";
    std::vector<uint8_t> bookBytes;
};

TEST_F(Accounts, WhatIsSetIsShownForThatBookAloneAndNeverWrittenIntoIt)
{
    const ProgramResult none = Run({});
    EXPECT_EQ(none.exitCode, 0) << none.err;
    EXPECT_EQ(none.out, Shown("", "", ""));

    const ProgramResult set = Run({"--caldav", kCalendar, "--carddav", kContacts, "--user", "ann"});
    EXPECT_EQ(set.exitCode, 0) << set.err;
    EXPECT_EQ(set.out, Shown(kCalendar, kContacts, "ann"));
    EXPECT_EQ(Run({}).out, Shown(kCalendar, kContacts, "ann"));
    // The second book shares the configuration folder, so empty values here prove that settings
    // are kept for each book separately.
    EXPECT_EQ(Cli({"accounts", other}).out, Shown("", "", ""));
    EXPECT_EQ(ReadBytes(book), bookBytes);
    EXPECT_EQ(ModeOf(dir / "config/datelark/accounts.conf"), 0600u);
}

TEST_F(Accounts, AnEmptyValueClearsOneAndClearClearsAll)
{
    ASSERT_EQ(Run({"--caldav", kCalendar, "--carddav", kContacts, "--user", "ann"}).exitCode, 0);
    EXPECT_EQ(Run({"--carddav", ""}).out, Shown(kCalendar, "", "ann"));
    // --clear takes effect before the other options of the same call, so both URLs and "ann" go
    // while "bob" stays.
    EXPECT_EQ(Run({"--clear", "--user", "bob"}).out, Shown("", "", "bob"));
    EXPECT_EQ(Run({"--clear"}).out, Shown("", "", ""));
    // A run without options shows that the clearing was stored and not merely printed.
    EXPECT_EQ(Run({}).out, Shown("", "", ""));
}

TEST_F(Accounts, NoBookNoSettings)
{
    const ProgramResult result = Cli({"accounts", dir / "none.dlk", "--caldav", kCalendar});
    // A missing book is a failure at run time, exit 1, and not a usage error; the settings given
    // with it must not be stored either.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("none.dlk"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "config/datelark/accounts.conf"));
}

TEST(AccountsArguments, MistakesAreUsageErrors)
{
    const std::vector<UsageError> mistakes = {
        // clang-format off
        {"no book",          {"accounts"},                                 "accounts: missing BOOK"},
        {"no URL",           {"accounts", "b.dlk", "--caldav"},
         "accounts: option '--caldav' needs the calendar's URL"},
        {"a password in it", {"accounts", "b.dlk", "--carddav", "https://ann:hunter2@h/c/"},
         "accounts: the URL holds a user name or password, which a URL shows to anyone who sees "
         "it; give the user with --user and the password in DATELARK_PASSWORD or ~/.netrc"},
        {"plain http afar",  {"accounts", "b.dlk", "--caldav", "http://dav.example.org/c/"},
         "accounts: http://dav.example.org/c/: plain http:// would send the password and the "
         "book unprotected; use https:// (http:// is only for a server on this machine)"},
        {"a tab in the user", {"accounts", "b.dlk", "--user", "a\tb"},
         "accounts: the user name must be UTF-8 text without control characters"},
        // clang-format on
    };
    ExpectUsageErrors(mistakes, Cli);
}

} // namespace
