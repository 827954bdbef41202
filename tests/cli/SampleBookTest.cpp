// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/BookFiles.h"
#include "cli/RunProgram.h"
#include "cli/ScopedEnv.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

// The committed sample is the generator's output; a change to either must change both.
TEST(SampleBook, GeneratorReproducesTheCommittedFileByteForByte)
{
    TempDir dir;
    const ProgramResult result = RunProgram(DATELARK_MAKE_SAMPLE, {dir / "sample.dlk"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<uint8_t> committed = ReadBytes(DATELARK_SAMPLE_BOOK);
    ASSERT_EQ(committed.size(), 22'392u);
    EXPECT_TRUE(ReadBytes(dir / "sample.dlk") == committed);
}

TEST(SampleBook, ListsAsTheMainListShowsIt)
{
    const ProgramResult result = RunProgram(DATELARK_CLI, {"list", DATELARK_SAMPLE_BOOK});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, "11\tAshgrove, Moving Day  (Anniversary)\n"
                          "3\tAshgrove, Priya  (Current)\n"
                          "5\tBrannock, Isolde  (Historical)\n"
                          "10\tFarrow, Nadia  (Current)\n"
                          "6\tFenwick & Moreau, Wedding  (Anniversary)\n"
                          "4\tHalloran, Oswin  (Current)\n"
                          "2\tLacombe-Duval, Ren\u00E9e  (Current)\n"
                          "7\tLindqvist, Caspar  (Current)\n"
                          "0\tOakhurst, Marguerite  (Current)\n"
                          "8\tS\u00F8holm, Ingrid  (Current)\n"
                          "9\tVossberg, Aurelian  (Historical)\n"
                          "1\tWrenfield, Tobias  (Current)\n");
}

namespace {

bool MachineHasGermanLocale()
{
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    std::setlocale(LC_ALL, before.c_str());
    return german;
}

// Runs a command in C and in a German session, each time as command() gives it (a command that
// writes gets a fresh copy of its files each time), and expects the two to print the same.
void ExpectTheSameInGerman(const std::function<std::vector<std::string>()>& command)
{
    ProgramResult inC;
    ProgramResult inGerman;
    std::vector<std::string> args;
    {
        const ScopedEnv all("LC_ALL", "C.UTF-8");
        const ScopedEnv language("LANGUAGE", nullptr);
        args = command();
        inC = RunProgram(DATELARK_CLI, args);
    }
    {
        const ScopedEnv all("LC_ALL", "de_DE.UTF-8");
        const ScopedEnv lang("LANG", "de_DE.UTF-8");
        const ScopedEnv language("LANGUAGE", "de");
        inGerman = RunProgram(DATELARK_CLI, command());
    }
    std::string name;
    for (const std::string& arg : args) {
        name += (name.empty() ? "" : " ") + arg;
    }
    EXPECT_NE(inC.out + inC.err, "") << name;
    EXPECT_EQ(inGerman.out, inC.out) << name;
    EXPECT_EQ(inGerman.exitCode, inC.exitCode) << name;
    EXPECT_EQ(inGerman.err, inC.err) << name;
}

} // namespace

// Scripts read what the companion prints, so it prints the same text and JSON whatever
// language the person reads: the window follows the locale, the companion never does.
TEST(SampleBook, EveryReadingCommandPrintsTheSameInAGermanLocaleAsInC)
{
    // The comparison means something only where the machine has the German locale.
    if (!MachineHasGermanLocale()) {
        GTEST_SKIP() << "this machine has no de_DE.UTF-8 locale (locale -a)";
    }
    const std::string book = DATELARK_SAMPLE_BOOK;
    const std::string now = "2025-06-10 11:59:58";
    const std::vector<std::vector<std::string>> kCommands = {
        {"list", book},
        {"list", book, "--json"},
        {"due", book, "--now", now, "--json"},
        {"upcoming", book, "--days", "60", "--now", now},
        {"upcoming", book, "--days", "60", "--now", now, "--json"},
        {"missed", book, "--since", "2200600", "--now", now},
        {"stats", book, "2", "--now", now},
        {"stats", book, "2", "--now", now, "--json"},
        {"list"},
    };
    for (const std::vector<std::string>& command : kCommands) {
        ExpectTheSameInGerman([&command] { return command; });
    }
}

// The texts the window shares with the companion, which a German window shows in German:
// an import's reasons, a file's, a server's and a URL's. The companion keeps them English.
TEST(SampleBook, TheReasonsTheWindowSharesArePrintedTheSameInAGermanLocale)
{
    if (!MachineHasGermanLocale()) {
        GTEST_SKIP() << "this machine has no de_DE.UTF-8 locale (locale -a)";
    }
    TempDir dir;
    const std::string book = dir / "book.dlk";
    const std::string cards = dir / "cards.vcf";
    const std::string notes = dir / "notes.vcf";
    const std::string pipe = dir / "pipe.ics";
    const std::string text =
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:\u0418\u0432\u0430\u043D "
        "\u0418\u0432\u0430\u043D\u043E\u0432\r\nBDAY:1950-03-08\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Adams\r\nBDAY:--03-05\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Old Timer\r\nBDAY;VALUE=text:circa 1800\r\n"
        "END:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Leap Day\r\nBDAY:1990-02-30\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Dee Dunn\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Adams\r\nBDAY:--03-05\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nBDAY:1999-09-09\r\n";
    WriteBytes(cards, {text.begin(), text.end()});
    WriteBytes(notes, {'B', 'u', 'y', '\n'});
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::vector<uint8_t> sample = ReadBytes(DATELARK_SAMPLE_BOOK);
    const std::vector<std::vector<std::string>> kCommands = {
        {"import-vcard", book, cards},
        {"import-vcard", book, notes},
        {"import-vcard", book, dir.Path()},
        {"export-ics", book, "-o", pipe},
        {"publish", book, "--caldav", "http://127.0.0.1:1/ann/birthdays/"},
        {"publish", book, "--caldav", "http://127.0.0.1:99999/"},
        {"import-carddav", book, "ftp://127.0.0.1/ann/contacts/"},
    };
    for (const std::vector<std::string>& command : kCommands) {
        ExpectTheSameInGerman([&] {
            WriteBytes(book, sample);
            return command;
        });
    }
}
