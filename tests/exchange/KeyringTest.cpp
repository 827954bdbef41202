// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/Keyring.h"

#include "cli/RunProgram.h"
#include "support/KeyringDaemon.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Stores, finds and forgets passwords in a real keyring daemon that the fixture starts for each
// test. An entry is known by its server and user together. The secret-tool program reads and
// writes the same entries, which shows that the attributes are those other clients see and not a
// private form.
constexpr const char* kServer = "https://cloud.example.org";

// What secret-tool, another client of the same keyring, finds under the entry's attributes.
std::string SecretToolLookup(const std::string& server, const std::string& user)
{
    const ProgramResult result =
        RunProgram("/usr/bin/secret-tool", {"lookup", "xdg:schema", "org.datelark.Password",
                                            "server", server, "user", user});
    // A failed lookup becomes a fixed text, so the tests can compare for absence as they do for a
    // password.
    return result.exitCode == 0 ? result.out : "(none)";
}

class KeyringOnABus : public testing::Test
{
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no lookup runs without a
    // daemon.
    void SetUp() override { ASSERT_TRUE(keyring.Ready()) << "gnome-keyring-daemon did not start"; }

    Keyring::Answer Lookup(const std::string& server, const std::string& user)
    {
        // Emptied first, so that a password found by an earlier call cannot pass for the answer to
        // this one.
        found.clear();
        std::string error;
        const Keyring::Answer answer = Keyring::Lookup(server, user, found, error);
        // Checked on each lookup: a message comes exactly when the keyring is unavailable. An
        // entry that does not exist is an ordinary answer and leaves the error empty.
        EXPECT_EQ(answer == Keyring::Answer::Unavailable, !error.empty()) << error;
        return answer;
    }

    KeyringDaemon keyring;
    std::string found;
};

TEST_F(KeyringOnABus, APasswordKeptIsFoundByServerAndUserAndForgotten)
{
    std::string error;
    ASSERT_TRUE(Keyring::Store(kServer, "ann", "first secret", error)) << error;
    ASSERT_TRUE(Keyring::Store(kServer, "ann", "Tr0ub4dor&3", error)) << error;
    // The same user on a second server. This entry has to outlive the forgetting of the first,
    // which the end of the test checks.
    ASSERT_TRUE(Keyring::Store("http://127.0.0.1:5232", "ann", "local", error)) << error;

    EXPECT_EQ(Lookup(kServer, "ann"), Keyring::Answer::Found);
    EXPECT_EQ(found, "Tr0ub4dor&3") << "a second store replaces the first";
    EXPECT_EQ(SecretToolLookup(kServer, "ann"), "Tr0ub4dor&3");
    EXPECT_EQ(Lookup(kServer, "bob"), Keyring::Answer::NotFound);
    // The port is part of the server: the same host with :8443 is another entry.
    EXPECT_EQ(Lookup("https://cloud.example.org:8443", "ann"), Keyring::Answer::NotFound);

    ASSERT_TRUE(Keyring::Forget(kServer, "ann", error)) << error;
    EXPECT_EQ(Lookup(kServer, "ann"), Keyring::Answer::NotFound);
    EXPECT_EQ(SecretToolLookup(kServer, "ann"), "(none)");
    EXPECT_TRUE(Keyring::Forget(kServer, "ann", error)) << "nothing left to forget: " << error;
    EXPECT_EQ(Lookup("http://127.0.0.1:5232", "ann"), Keyring::Answer::Found);
    EXPECT_EQ(found, "local");
}

TEST_F(KeyringOnABus, AnEntryAnotherClientKeptIsFound)
{
    // The schema, server and user must be given just as Keyring::Lookup searches for them; the
    // label is only for display.
    ASSERT_EQ(KeyringDaemon::Run({"secret-tool", "store", "--label=Datelark", "xdg:schema",
                                  "org.datelark.Password", "server", kServer, "user", "carol"},
                                 "from elsewhere"),
              0);
    EXPECT_EQ(Lookup(kServer, "carol"), Keyring::Answer::Found);
    EXPECT_EQ(found, "from elsewhere");
}

} // namespace
