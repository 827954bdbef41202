// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/BdayDoc.h"
#include "book/BookFiles.h"
#include "cli/RadicaleServer.h"
#include "cli/RunProgram.h"
#include "cli/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr const char* kUser = "cy";
constexpr const char* kPassword = "c0rrect-h0rse";

std::string ReadText(const std::string& path)
{
    const std::vector<uint8_t> bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The cards of a file, each given a UID when it has none, as address books require of a card
// of its own.
std::vector<std::string> SplitCards(const std::string& file)
{
    std::vector<std::string> cards;
    for (size_t at = file.find("BEGIN:VCARD"); at != std::string::npos;
         at = file.find("BEGIN:VCARD", at + 1)) {
        const size_t end = file.find("END:VCARD", at) + std::string("END:VCARD\r\n").size();
        std::string card = file.substr(at, end - at);
        if (card.find("\nUID:") == std::string::npos) {
            card.insert(card.find('\n') + 1, "UID:card-" + std::to_string(cards.size()) + "\r\n");
        }
        cards.push_back(card);
    }
    return cards;
}

class ImportCarddav : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(server.Port(), 0) << "Radicale did not start";
        const ProgramResult made = DavClient({"make-addressbook", BookUrl()});
        ASSERT_EQ(made.exitCode, 0) << made.err;
    }

    std::string BookUrl() const { return server.Origin() + "/cy/contacts/"; }

    ProgramResult DavClient(const std::vector<std::string>& args)
    {
        std::vector<std::string> all = {DAV_CLIENT};
        all.insert(all.end(), args.begin(), args.end());
        return RunProgram(DATELARK_PYTHON, all);
    }

    // Puts each card of the file into the address book as a client would, one object each.
    void PutCards(const std::string& file)
    {
        const std::vector<std::string> cards = SplitCards(ReadText(file));
        ASSERT_FALSE(cards.empty());
        for (size_t i = 0; i < cards.size(); ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "card-%02zu.vcf", i);
            WriteText(dir / name, cards[i]);
            const ProgramResult put = DavClient({"put", BookUrl() + name, dir / name});
            ASSERT_EQ(put.exitCode, 0) << name << ": " << put.err;
        }
    }

    ProgramResult Import(const std::string& book, const std::string& url)
    {
        ProgramResult result =
            RunProgram(DATELARK_CLI, {"import-carddav", book, url, "--user", kUser});
        EXPECT_EQ(result.out.find(kPassword), std::string::npos);
        EXPECT_EQ(result.err.find(kPassword), std::string::npos);
        return result;
    }

    TempDir dir;
    RadicaleServer server{MakeFolder(dir, "server"), kUser, kPassword};
    ScopedEnv password{"DATELARK_PASSWORD", kPassword};
    ScopedEnv clientUser{"DAV_USER", kUser};
    ScopedEnv clientPassword{"DAV_PASSWORD", kPassword};
    // The book ids a publish keeps, away from the user's own configuration.
    TempDir configDir;
    ScopedEnv config{"XDG_CONFIG_HOME", configDir.Path().c_str()};
};

} // namespace

TEST_F(ImportCarddav, CardsAClientPutThereAreImportedAsImportVcardImportsTheirFile)
{
    const ProgramResult made = RunProgram(DATELARK_PYTHON, {MAKE_VCARDS, dir.Path()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    PutCards(dir / "cards.vcf");

    const ProgramResult fromServer = Import(dir / "server.dlk", BookUrl());
    const ProgramResult fromFile =
        RunProgram(DATELARK_CLI, {"import-vcard", dir / "file.dlk", dir / "cards.vcf"});
    EXPECT_EQ(fromServer.exitCode, 3) << fromServer.err;
    EXPECT_EQ(fromFile.exitCode, 3) << fromFile.err;
    EXPECT_EQ(fromServer.out, ReadText(dir / "expected-output.txt"));
    EXPECT_EQ(fromServer.out, fromFile.out);
    std::string fileReport = fromFile.err;
    for (size_t at = fileReport.find("file.dlk"); at != std::string::npos;
         at = fileReport.find("file.dlk", at)) {
        fileReport.replace(at, 8, "server.dlk");
    }
    EXPECT_EQ(fromServer.err, fileReport);
    EXPECT_NE(fromServer.err.find(": a new book was made\n"), std::string::npos);
    EXPECT_EQ(ReadBytes(dir / "server.dlk"), ReadBytes(dir / "file.dlk"));

    // The same address book again adds nothing and leaves the book as it was.
    const ProgramResult again = Import(dir / "server.dlk", BookUrl());
    EXPECT_EQ(again.out.find("added\t"), std::string::npos) << again.out;
    EXPECT_EQ(ReadBytes(dir / "server.dlk"), ReadBytes(dir / "file.dlk"));
}

TEST_F(ImportCarddav, AnEmptyAddressBookAddsNothingAndMakesNoBook)
{
    const ProgramResult result = Import(dir / "new.dlk", BookUrl());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "datelark-cli: " + BookUrl() +
                              ": the address book holds no cards; nothing imported\n");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"server"}));
}

TEST_F(ImportCarddav, FailuresEndWithOneLineAndLeaveTheBook)
{
    const ProgramResult calendar =
        RunProgram(DATELARK_CLI, {"publish", DATELARK_SAMPLE_BOOK, "--caldav",
                                  server.Origin() + "/cy/calendar/", "--user", kUser, "--create"});
    ASSERT_EQ(calendar.exitCode, 0) << calendar.err;
    struct Case
    {
        const char* name;
        const char* password;
        std::string url;
        std::string message;
    };
    const Case cases[] = {
        // clang-format off
        {"a wrong password",  "wrong",   BookUrl(),
         BookUrl() + ": the server refused the user name or password (401 Unauthorized)"},
        {"nothing there",     kPassword, server.Origin() + "/cy/none/",
         server.Origin() + "/cy/none/: no address book there"},
        {"a calendar",        kPassword, server.Origin() + "/cy/calendar/",
         server.Origin() + "/cy/calendar/: is a calendar, not an address book"},
        {"a folder",          kPassword, server.Origin() + "/cy/",
         server.Origin() + "/cy/: is not an address book"},
        // clang-format on
    };
    for (const Case& c : cases) {
        ScopedEnv thisPassword("DATELARK_PASSWORD", c.password);
        const ProgramResult result = Import(dir / "book.dlk", c.url);
        EXPECT_EQ(result.exitCode, 1) << c.name;
        EXPECT_EQ(result.out, "") << c.name;
        EXPECT_EQ(result.err.rfind("datelark-cli: " + c.message, 0), 0u)
            << c.name << ": " << result.err;
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << c.name << ": " << result.err;
    }
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"server"}));
}

// Without a URL the address book is the one the book's accounts name, and the user too; a URL
// given still wins over them.
TEST_F(ImportCarddav, WithoutAUrlTheBooksAccountsNameTheAddressBook)
{
    WriteText(dir / "cy.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:cy\r\nFN:Cy Cole\r\n"
                              "N:Cole;Cy;;;\r\nBDAY:1970-01-02\r\nEND:VCARD\r\n");
    ASSERT_EQ(DavClient({"put", BookUrl() + "cy.vcf", dir / "cy.vcf"}).exitCode, 0);
    const std::string book = dir / "book.dlk";
    const std::string none = server.Origin() + "/cy/none/";
    const auto import = [&book](std::vector<std::string> more) {
        more.insert(more.begin(), {"import-carddav", book});
        return RunProgram(DATELARK_CLI, more);
    };

    const ProgramResult unnamed = import({"--user", kUser});
    EXPECT_EQ(unnamed.exitCode, 2);
    EXPECT_EQ(unnamed.err.rfind("datelark-cli: import-carddav: missing URL, and the book's "
                                "accounts name no address book\n",
                                0),
              0u)
        << unnamed.err;
    EXPECT_FALSE(std::filesystem::exists(book)) << "a usage error makes no book";

    ASSERT_EQ(BdayDoc().Save(book), 1);
    ASSERT_EQ(RunProgram(DATELARK_CLI, {"accounts", book, "--carddav", BookUrl(), "--user", kUser})
                  .exitCode,
              0);
    const ProgramResult named = import({});
    EXPECT_EQ(named.exitCode, 0) << named.err;
    EXPECT_EQ(named.out, "added\t0\tCy Cole\tbirthday 1970-01-02\n");

    const ProgramResult given = import({none});
    EXPECT_EQ(given.exitCode, 1);
    EXPECT_EQ(given.err, "datelark-cli: " + none + ": no address book there\n");
}

// Radicale keeps a 2.1 card's CHARSET=ISO-8859-1 when it stores the card, but serves its text
// as UTF-8: the entry must come out as the file gives it, and the line says how it was read.
TEST_F(ImportCarddav, ACardTheServerRewroteInUtf8GivesTheEntryItsFileGives)
{
    const std::string card = "BEGIN:VCARD\r\nVERSION:2.1\r\nUID:jose\r\n"
                             "N;CHARSET=ISO-8859-1:Garc\xED"
                             "a;Jos\xE9\r\nFN;CHARSET=ISO-8859-1:Jos\xE9 Garc\xED"
                             "a\r\nBDAY:1970-01-02\r\nEND:VCARD\r\n";
    WriteText(dir / "jose.vcf", card);
    const ProgramResult put = DavClient({"put-bytes", BookUrl() + "jose.vcf", dir / "jose.vcf"});
    ASSERT_EQ(put.exitCode, 0) << put.err;
    const ProgramResult served = DavClient({"get", BookUrl() + "jose.vcf", dir / "served.vcf"});
    ASSERT_EQ(served.exitCode, 0) << served.err;
    ASSERT_NE(ReadText(dir / "served.vcf").find("CHARSET=ISO-8859-1:Garc\xC3\xAD"),
              std::string::npos)
        << "Radicale no longer serves the card this test is about:\n"
        << ReadText(dir / "served.vcf");

    const ProgramResult fromServer = Import(dir / "server.dlk", BookUrl());
    const ProgramResult fromFile =
        RunProgram(DATELARK_CLI, {"import-vcard", dir / "file.dlk", dir / "jose.vcf"});
    EXPECT_EQ(fromServer.exitCode, 0) << fromServer.err;
    EXPECT_EQ(fromFile.out, "added\t0\tJos\u00E9 Garc\u00EDa\tbirthday 1970-01-02\n");
    EXPECT_EQ(fromServer.out, "added\t0\tJos\u00E9 Garc\u00EDa\tbirthday 1970-01-02 (read as "
                              "UTF-8, though labelled ISO-8859-1)\n");
    EXPECT_EQ(ReadBytes(dir / "server.dlk"), ReadBytes(dir / "file.dlk"));
}

// A photo makes a card larger than the 10 MB that libxml2 allows one text unless told.
TEST_F(ImportCarddav, ACardWithALargePhotoIsImportedWithTheRest)
{
    std::string photo;
    for (int line = 0; line < 160'000; ++line) {
        photo += (line == 0 ? "PHOTO;ENCODING=b;TYPE=JPEG:" : " ") + std::string(74, 'Q') + "\r\n";
    }
    WriteText(dir / "cards.vcf",
              "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Pam Photo\r\nBDAY:1970-01-01\r\n" + photo +
                  "END:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Lee\r\n"
                  "BDAY:1985-04-12\r\nEND:VCARD\r\n");
    PutCards(dir / "cards.vcf");
    const ProgramResult result = Import(dir / "book.dlk", BookUrl());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "added\t0\tPam Photo\tbirthday 1970-01-01\n"
                          "added\t1\tAnn Lee\tbirthday 1985-04-12\n");
}
