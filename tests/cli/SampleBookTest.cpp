// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/BookFiles.h"
#include "cli/RunProgram.h"
#include "cli/ScopedEnv.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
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

// Scripts read what the companion prints, so it prints the same text and JSON whatever
// language the person reads: the window follows the locale, the companion never does.
TEST(SampleBook, EveryReadingCommandPrintsTheSameInAGermanLocaleAsInC)
{
    // The comparison means something only where the machine has the German locale.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    std::setlocale(LC_ALL, before.c_str());
    if (!german) {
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
        ProgramResult inC;
        ProgramResult inGerman;
        {
            const ScopedEnv all("LC_ALL", "C.UTF-8");
            const ScopedEnv language("LANGUAGE", nullptr);
            inC = RunProgram(DATELARK_CLI, command);
        }
        {
            const ScopedEnv all("LC_ALL", "de_DE.UTF-8");
            const ScopedEnv lang("LANG", "de_DE.UTF-8");
            const ScopedEnv language("LANGUAGE", "de");
            inGerman = RunProgram(DATELARK_CLI, command);
        }
        const std::string name = command[0] + (command.size() > 1 ? " " + command.back() : "");
        EXPECT_NE(inC.out + inC.err, "") << name;
        EXPECT_EQ(inGerman.out, inC.out) << name;
        EXPECT_EQ(inGerman.exitCode, inC.exitCode) << name;
        EXPECT_EQ(inGerman.err, inC.err) << name;
    }
}
