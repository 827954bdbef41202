// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/BdayDoc.h"
#include "book/BookEntries.h"
#include "book/BookFiles.h"
#include "book/StatisticsTexts.h"
#include "cli/JsonOutput.h"
#include "cli/RunProgram.h"
#include "cli/UsageErrors.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>

namespace {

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

    // What the statistics window shows for a slot on a day, laid out as the command prints it.
    std::string Expected(int16_t slot, DateFields today) const
    {
        BdayEntry entry;
        int16_t at = slot;
        EXPECT_EQ(m_book.GetEntry(EntryQuery::At, at, entry), 1);
        BookSettings settings;
        m_book.GetSettings(settings);
        DateStamp now;
        EXPECT_EQ(now.SetFromFields(today), 0);
        const StatisticsTexts texts = ComputeStatisticsTexts(entry, settings, now, today.year);
        std::string shown;
        for (const StatisticsText& row : kStatisticsTextOrder) {
            shown += texts.*row.text + "\n--\n";
        }
        shown.resize(shown.size() - 3); // the last text ends the output with its line break
        return Cp1252ToUtf8(shown);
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
        int16_t slot;
        DateFields today;
    };
    const Case kCases[] = {
        // clang-format off
        {"person before the birthday", {"4", "--now", "2025-05-05 12:00:00"}, kPersonSlot, {2025, 5, 5, 0, 0, 0, 0}},
        {"person on the birthday",     {"4", "--now", "2025-08-17 23:59:59"}, kPersonSlot, {2025, 8, 17, 0, 0, 0, 0}},
        {"anniversary the day before", {"9", "--now=2025-05-04 08:00:00"},    kAnniversarySlot, {2025, 5, 4, 0, 0, 0, 0}},
        {"--now before the operands",  {"--now", "2024-12-31 00:00:00", "9"}, kAnniversarySlot, {2024, 12, 31, 0, 0, 0, 0}},
        {"a moment before 1970",       {"9", "--now", "1969-12-31 12:00:00"}, kAnniversarySlot, {1969, 12, 31, 0, 0, 0, 0}},
        // clang-format on
    };
    for (const Case& c : kCases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin() + (args[0] == "--now" ? 2 : 0), BookPath());
        const ProgramResult result = Stats(args);
        EXPECT_EQ(result.exitCode, 0) << c.name;
        EXPECT_EQ(result.err, "") << c.name;
        EXPECT_EQ(result.out, Expected(c.slot, c.today)) << c.name;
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
        DateFields today;
    };
    const Case kCases[] = {
        // clang-format off
        {"Berlin just after midnight, still 4 May in UTC", "Europe/Berlin",    "2025-05-05 00:30:00", {2025, 5, 5, 0, 0, 0, 0}},
        {"Berlin late evening stays 4 May",                "Europe/Berlin",    "2025-05-04 23:30:00", {2025, 5, 4, 0, 0, 0, 0}},
        {"New York late evening, already 5 May in UTC",    "America/New_York", "2025-05-04 22:00:00", {2025, 5, 4, 0, 0, 0, 0}},
        // clang-format on
    };
    for (const Case& c : kCases) {
        const ProgramResult result = Stats({BookPath(), "9", "--now", c.now}, c.zone);
        EXPECT_EQ(result.exitCode, 0) << c.name;
        EXPECT_EQ(result.out, Expected(kAnniversarySlot, c.today)) << c.name;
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
