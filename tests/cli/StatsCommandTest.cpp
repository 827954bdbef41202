// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/BdayDoc.h"
#include "book/BookEntries.h"
#include "book/BookFiles.h"
#include "cli/JsonOutput.h"
#include "cli/RunProgram.h"
#include "cli/UsageErrors.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The first texts of the two entries below, which no moment changes.
constexpr const char* kPersonInfo =
    "Ren\u00E9 Fournier was born on \nThursday, August 17, 1961.\nAstrological sign: Leo";
constexpr const char* kAnniversaryInfo = "Hochzeit M\u00FCller\noccurred on Saturday, May 5, 1990.";

// The four texts as the command lays them out: parted by a line "--", the last ending the output
// with a line break.
std::string Printed(const std::string& info, const std::string& today, const std::string& caption,
                    const std::string& next)
{
    return info + "\n--\n" + today + "\n--\n" + caption + "\n--\n" + next + "\n";
}

// A current person born 17 August 1961 under the default tables, on 5 May 2025 and on her 64th
// birthday: worked out by hand from the day counts (23,272 and 23,376 days) and the tables' 83.7
// years for the age index 6.
const std::string kPersonBeforeBirthday =
    Printed(kPersonInfo,
            "Age:       23272 days old.\nTime left: 19.984 years or 7299 days\n"
            "(according to Statistics Canada, 1986).",
            "Next Birthday...",
            "Age:       64 years or 23376 days old.\nTime left: 19.699 years or 7195 days\n"
            "(according to Statistics Canada, 1986).");
const std::string kPersonOnBirthday =
    Printed(kPersonInfo,
            "Age:       23376 days old.\nTime left: 19.699 years or 7195 days\n"
            "(according to Statistics Canada, 1986).",
            "Next Birthday...",
            "Age:       65 years or 23741 days old.\nTime left: 18.700 years or 6830 days\n"
            "(according to Statistics Canada, 1986).");

// The anniversary of 5 May 1990 on a day, given the days since it and its next return.
std::string AnniversaryOn(const std::string& daysAgo, const std::string& next)
{
    return Printed(kAnniversaryInfo, "Event occurred " + daysAgo + " days ago.\n",
                   "Next Anniversary...", "Will have occurred\n" + next + " days ago.\n");
}

constexpr int16_t kPersonSlot = 4;
constexpr int16_t kAnniversarySlot = 9;
constexpr int16_t kKindlessSlot = 12;

// A book with a current person, an anniversary and a slot that no editor could have written.
class StatsCommand : public testing::Test
{
protected:
    void SetUp() override
    {
        m_book.StoreEntry(kPersonSlot, MakeEntry("Ren\xE9", "Fournier", 1961, 8, 17));
        m_book.StoreEntry(kAnniversarySlot, MakeEntry("Hochzeit", "M\xFCller", 1990, 5, 5, 'A'));
        m_book.StoreEntry(kKindlessSlot, MakeEntry("Odd", "Slot", 2000, 1, 1, '-'));
        ASSERT_EQ(m_book.Save(BookPath()), 1);
    }

    std::string BookPath() const { return m_dir / "book.dlk"; }

    // Runs the companion with TZ set for it alone.
    ProgramResult Stats(const std::vector<std::string>& args, const char* zone = "UTC") const
    {
        std::vector<std::string> command = {std::string("TZ=") + zone, DATELARK_CLI, "stats"};
        command.insert(command.end(), args.begin(), args.end());
        return RunProgram("/usr/bin/env", command);
    }

    TempDir m_dir;
    BdayDoc m_book;
};

} // namespace

TEST_F(StatsCommand, PrintsTheWindowsTextsSeparatedByDashLines)
{
    const ProgramResult result = Stats({BookPath(), "9", "--now", "2025-05-05 12:00:00"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, "Hochzeit M\u00FCller\noccurred on Saturday, May 5, 1990.\n"
                          "--\n"
                          "Event occurred 12784 days ago.\n\n"
                          "--\n"
                          "Next Anniversary...\n"
                          "--\n"
                          "Will have occurred\n36 years or 13149 days ago.\n\n");
}

TEST_F(StatsCommand, OutputIsTheStatisticsTextsOfTheSlotAtTheMoment)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> args;
        std::string expected;
    };
    const Case kCases[] = {
        // clang-format off
        {"person before the birthday", {"4", "--now", "2025-05-05 12:00:00"}, kPersonBeforeBirthday},
        {"person on the birthday",     {"4", "--now", "2025-08-17 23:59:59"}, kPersonOnBirthday},
        {"anniversary the day before", {"9", "--now=2025-05-04 08:00:00"},    AnniversaryOn("12783", "35 years or 12784")},
        {"--now before the operands",  {"--now", "2024-12-31 00:00:00", "9"}, AnniversaryOn("12659", "35 years or 12784")},
        {"a moment before 1970",       {"9", "--now", "1969-12-31 12:00:00"}, AnniversaryOn("-7430", "-20 years or -7305")},
        // clang-format on
    };
    for (const Case& c : kCases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin() + (args[0] == "--now" ? 2 : 0), BookPath());
        const ProgramResult result = Stats(args);
        EXPECT_EQ(result.exitCode, 0) << c.name;
        EXPECT_EQ(result.err, "") << c.name;
        EXPECT_EQ(result.out, c.expected) << c.name;
    }
}

// A book is anyone's writing: its names and the tables' source must not retitle or clear the
// terminal the texts are printed on, nor break their lines.
TEST_F(StatsCommand, ControlCharactersOfTheBookAreShownMasked)
{
    m_book.StoreEntry(kPersonSlot, MakeEntry("\x1B]0;owned\x07\x1B[2J", "A\r\nB\x9D", 1961, 8, 17));
    BookSettings settings;
    m_book.GetSettings(settings);
    SetFieldText(settings.lifeSource, "Tables\x1B[31m\tred");
    m_book.SetSettings(settings);
    ASSERT_EQ(m_book.Save(BookPath()), 1);

    const ProgramResult result = Stats({BookPath(), "4", "--now", "2025-05-05 12:00:00"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out.rfind("?]0;owned??[2J A??B? was born on \n", 0), 0u) << result.out;
    EXPECT_NE(result.out.find("(according to Tables?[31m?red)."), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find_first_of("\x1B\x07\r\t"), std::string::npos) << result.out;
}

// A name field of a book may fill all 20 bytes with no terminator; every other command shows all
// of them, and so must this one, with a control among them still masked.
TEST_F(StatsCommand, NamesFillingTheirWholeFieldAreShownWhole)
{
    BdayEntry entry = MakeEntry("", "", 1961, 8, 17);
    std::memset(entry.firstName, 'F', sizeof entry.firstName);
    std::memcpy(entry.lastName, "LLLLLLLLL\x1BLLLLLLLLLL", sizeof entry.lastName);
    m_book.StoreEntry(kPersonSlot, entry);
    ASSERT_EQ(m_book.Save(BookPath()), 1);

    struct Case
    {
        const char* name;
        std::vector<std::string> options;
        std::string start;
    };
    const Case kCases[] = {
        {"text", {}, "FFFFFFFFFFFFFFFFFFFF LLLLLLLLL?LLLLLLLLLL was born on \n"},
        {"json", {"--json"}, "FFFFFFFFFFFFFFFFFFFF LLLLLLLLL\x1BLLLLLLLLLL was born on \n"},
    };
    for (const Case& c : kCases) {
        std::vector<std::string> args = {BookPath(), "4", "--now", "2025-05-05 12:00:00"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ProgramResult result = Stats(args);
        EXPECT_EQ(result.exitCode, 0) << c.name;
        const std::string info =
            c.options.empty() ? result.out : ParseJson(result.out)["info"].get<std::string>();
        EXPECT_EQ(info.rfind(c.start, 0), 0u) << c.name << ": " << info;
    }
}

TEST_F(StatsCommand, JsonGivesTheCaptionAndTheTextsByName)
{
    const ProgramResult result = Stats({BookPath(), "9", "--json", "--now", "2025-05-05 12:00:00"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    const nlohmann::ordered_json texts = ParseJson(result.out);
    EXPECT_EQ(texts, nlohmann::ordered_json({
                         {"slot", 9},
                         {"caption", "Statistical Information"},
                         {"info", "Hochzeit M\u00FCller\noccurred on Saturday, May 5, 1990."},
                         {"today", "Event occurred 12784 days ago.\n"},
                         {"nextCaption", "Next Anniversary..."},
                         {"next", "Will have occurred\n36 years or 13149 days ago.\n"},
                     }));
}

// JSON escapes what the text output masks, so a script gets the names as the book holds them.
TEST_F(StatsCommand, JsonKeepsTheBooksControlCharactersEscaped)
{
    m_book.StoreEntry(kPersonSlot, MakeEntry("\x1B]0;owned\x07", "A\r\nB\x9D\x7F", 1961, 8, 17));
    ASSERT_EQ(m_book.Save(BookPath()), 1);
    const ProgramResult result = Stats({BookPath(), "4", "--json", "--now=2025-05-05 12:00:00"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(FindRawControl(result.out), std::string::npos) << result.out;
    const nlohmann::ordered_json texts = ParseJson(result.out);
    EXPECT_EQ(texts["info"].get<std::string>().rfind(
                  "\x1B]0;owned\x07 A\r\nB\u009D\x7F was born on \n", 0),
              0u)
        << texts["info"];
}

TEST_F(StatsCommand, NowIsReadAsLocalTimeOfTheZone)
{
    struct Case
    {
        const char* name;
        const char* zone;
        const char* now;
        std::string expected;
    };
    const std::string onTheDay = AnniversaryOn("12784", "36 years or 13149");
    const std::string dayBefore = AnniversaryOn("12783", "35 years or 12784");
    const Case kCases[] = {
        // clang-format off
        {"Berlin just after midnight, still 4 May in UTC", "Europe/Berlin",    "2025-05-05 00:30:00", onTheDay},
        {"Berlin late evening stays 4 May",                "Europe/Berlin",    "2025-05-04 23:30:00", dayBefore},
        {"New York late evening, already 5 May in UTC",    "America/New_York", "2025-05-04 22:00:00", dayBefore},
        // clang-format on
    };
    for (const Case& c : kCases) {
        const ProgramResult result = Stats({BookPath(), "9", "--now", c.now}, c.zone);
        EXPECT_EQ(result.exitCode, 0) << c.name;
        EXPECT_EQ(result.out, c.expected) << c.name;
    }
}

TEST_F(StatsCommand, WithoutNowReadsTheClock)
{
    const ProgramResult result = Stats({BookPath(), "4"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    // Only the first text does not depend on the day the test runs.
    EXPECT_EQ(result.out.rfind("Ren\u00E9 Fournier was born on \nThursday, August 17, 1961.\n"
                               "Astrological sign: Leo\n--\nAge:       ",
                               0),
              0u)
        << result.out;
}

TEST_F(StatsCommand, SlotWithoutAShowableEntryFailsWithOneLine)
{
    struct Case
    {
        const char* name;
        std::string slot;
        std::string message;
    };
    const Case kCases[] = {
        // clang-format off
        {"free slot",         "0",   "slot 0 is free"},
        {"no kind word",      "12",  "slot 12: Impossible Entry Type"},
        // clang-format on
    };
    for (const Case& c : kCases) {
        const ProgramResult result = Stats({BookPath(), c.slot, "--now", "2025-05-05 12:00:00"});
        EXPECT_EQ(result.exitCode, 1) << c.name;
        EXPECT_EQ(result.out, "") << c.name;
        EXPECT_EQ(result.err, "datelark-cli: " + BookPath() + ": " + c.message + "\n") << c.name;
    }
}

TEST_F(StatsCommand, UnreadableBookFailsNamingTheFile)
{
    const std::string missing = m_dir / "none.dlk";
    const ProgramResult result = Stats({missing, "4"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "datelark-cli: " + missing + ": No such file\n");
}

TEST_F(StatsCommand, UsageErrorsExitTwoWithTheMistakeAndAHint)
{
    const std::string wantMoment = "stats: --now wants a local time \"YYYY-MM-DD HH:MM:SS\", ";
    ExpectUsageErrors(
        {
            // clang-format off
            {"no operands",        {},                                  "stats: missing BOOK"},
            {"no slot",            {"b.dlk"},                           "stats: missing SLOT"},
            {"a third operand",    {"b.dlk", "1", "2"},                 "stats: unexpected argument '2'"},
            {"unknown option",     {"-x", "b.dlk", "1"},                "stats: unknown option '-x'"},
            {"--now without text", {"b.dlk", "1", "--now"},             "stats: --now needs a local time \"YYYY-MM-DD HH:MM:SS\""},
            {"slot past the last", {"b.dlk", "64"},                     "stats: no slot '64': slots are 0 to 63"},
            {"slot far past",      {"b.dlk", "99999999999"},            "stats: no slot '99999999999': slots are 0 to 63"},
            {"slot not a number",  {"b.dlk", "4x"},                     "stats: no slot '4x': slots are 0 to 63"},
            {"slot empty",         {"b.dlk", ""},                       "stats: no slot '': slots are 0 to 63"},
            {"--now a date only",  {"b.dlk", "1", "--now", "2025-05-05"}, wantMoment + "not '2025-05-05'"},
            {"--now 30 February",  {"b.dlk", "1", "--now=2025-02-30 10:00:00"}, wantMoment + "not '2025-02-30 10:00:00'"},
            // clang-format on
        },
        [this](const std::vector<std::string>& args) { return Stats(args); });
    ExpectUsageErrors(
        {{"--now in the hour skipped for summer time",
          {"b.dlk", "1", "--now", "2025-03-30 02:30:00"},
          wantMoment + "not '2025-03-30 02:30:00'"}},
        [this](const std::vector<std::string>& args) { return Stats(args, "Europe/Berlin"); });
}

TEST_F(StatsCommand, DoubleDashMakesEverythingAfterItAnOperand)
{
    ExpectUsageErrors({{"--now after --",
                        {"--now", "2025-05-05 12:00:00", "--", BookPath(), "--now"},
                        "stats: no slot '--now': slots are 0 to 63"}},
                      [this](const std::vector<std::string>& args) { return Stats(args); });
}
