// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/BdayDoc.h"
#include "book/BookEntries.h"
#include "book/BookFiles.h"
#include "book/EntryDate.h"
#include "cli/JsonOutput.h"
#include "cli/RunProgram.h"
#include "cli/ScopedEnv.h"
#include "cli/UsageErrors.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

namespace {

ProgramResult Cli(const std::vector<std::string>& args, const std::string& directory = {})
{
    return RunProgram(DATELARK_CLI, args, directory);
}

// Two days' notice on workdays; 2024-06-12 is a Wednesday.
class DueCommandTest : public testing::Test
{
protected:
    void SetUp() override
    {
        BookSettings settings;
        settings.daysAhead = 2;
        settings.notifyHistorical = 0;
        book.SetSettings(settings);
        book.StoreEntry(9, MakeEntry("Nine", "Today", 1980, 6, 12));
        book.StoreEntry(4, MakeEntry("Four", "InTwoDays", 1990, 6, 14, 'A'));
        book.StoreEntry(6, MakeEntry("Six", "Tomorrow", 2000, 6, 13));
        book.StoreEntry(2, MakeEntry("Two", "Historical", 1800, 6, 13, 'H'));
        book.StoreEntry(3, MakeEntry("Three", "NextWeek", 1970, 6, 19));
        book.StoreEntry(5, MakeEntry("Leap", "Day", 1996, 2, 29));
        ASSERT_EQ(book.Save(Path()), 1);
    }

    std::string Path() const { return dir / "book.dlk"; }

    TempDir dir;
    TempDir noState; // the user's state folder holds no timer.txt unless a test puts one there
    ScopedEnv stateHome{"XDG_STATE_HOME", noState.Path().c_str()};
    BdayDoc book;
};

const char* const kNoon = "2024-06-12 12:00:00";

} // namespace

TEST_F(DueCommandTest, ListsWhatAPassWouldAnnounceInSlotOrder)
{
    const ProgramResult result = Cli({"due", Path(), "--now", kNoon});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, "4\tFour InTwoDays\n"
                          "6\tSix Tomorrow\n"
                          "9\tNine Today\n");
}

TEST_F(DueCommandTest, ALastCheckInsideAWindowSilencesIt)
{
    // Day 2'200'383 is 2024-06-11: inside the windows of slots 6 and 9, before that of slot 4.
    for (const char* lastCheck : {"2200383", "2024-06-11"}) {
        const ProgramResult result =
            Cli({"due", Path(), "--now", kNoon, "--last-check", lastCheck});
        EXPECT_EQ(result.exitCode, 0) << lastCheck;
        EXPECT_EQ(result.out, "4\tFour InTwoDays\n") << lastCheck;
    }
}

TEST_F(DueCommandTest, JsonGivesTheEntriesWithTheirOccurrenceAndWindow)
{
    const ProgramResult result = Cli({"due", Path(), "--json", "--now", kNoon});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    const nlohmann::ordered_json due = ParseJson(result.out);
    ASSERT_EQ(due.size(), 3u) << result.out;
    EXPECT_EQ(due[0], nlohmann::ordered_json({
                          {"slot", 4},
                          {"firstName", "Four"},
                          {"lastName", "InTwoDays"},
                          {"kind", "anniversary"},
                          {"female", true},
                          {"male", false},
                          {"date", "1990-06-14"},
                          {"yearKnown", true},
                          {"notes", ""},
                          {"occurs", "2024-06-14"},
                          {"announcedFrom", "2024-06-12"},
                      }));
    EXPECT_EQ(due[1]["slot"], 6);
    // Two days before Thursday 13 June.
    EXPECT_EQ(due[1]["announcedFrom"], "2024-06-11");
    EXPECT_EQ(due[2]["slot"], 9);
    // Two days before Wednesday 12 June is a Monday.
    EXPECT_EQ(due[2]["announcedFrom"], "2024-06-10");
    EXPECT_EQ(ParseJson(Cli({"due", Path(), "--json", "--now=2024-06-01 12:00:00"}).out),
              nlohmann::ordered_json::array());
}

TEST_F(DueCommandTest, A29FebruaryComesOn1MarchOfACommonYear)
{
    const ProgramResult common = Cli({"due", Path(), "--now=2023-02-27 08:00:00"});
    EXPECT_EQ(common.out, "5\tLeap Day\n");
    const ProgramResult leap = Cli({"due", Path(), "--now=2024-02-27 08:00:00"});
    EXPECT_EQ(leap.out, "5\tLeap Day\n");
    const ProgramResult tooEarly = Cli({"due", Path(), "--now=2024-02-26 08:00:00"});
    EXPECT_EQ(tooEarly.out, "");
}

// Without --last-check, the day a window would go by: the timer.txt of a start from a terminal
// in this folder, or else the user's own of a start from the desktop. Either is only read.
TEST_F(DueCommandTest, WithoutALastCheckReadsTheWorkingFoldersDayOrTheUsersAndWritesNothing)
{
    TempDir state;
    ScopedEnv usersState("XDG_STATE_HOME", state.Path().c_str());
    const std::string all = "4\tFour InTwoDays\n6\tSix Tomorrow\n9\tNine Today\n";
    EXPECT_EQ(Cli({"due", "book.dlk", "--now", kNoon}, dir.Path()).out, all) << "neither";

    std::filesystem::create_directory(state / "datelark");
    WriteBytes(state / "datelark/timer.txt", {'2', '2', '0', '0', '3', '8', '3', '\n'});
    EXPECT_EQ(Cli({"due", "book.dlk", "--now", kNoon}, dir.Path()).out, "4\tFour InTwoDays\n")
        << "the user's own: 2024-06-11";

    WriteBytes(dir / "timer.txt", {'1', '\n'});
    const ProgramResult result = Cli({"due", "book.dlk", "--now", kNoon}, dir.Path());
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, all) << "this folder's first: day 1 lies in no window";
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"book.dlk", "timer.txt"}));
    const std::vector<uint8_t> timer = ReadBytes(dir / "timer.txt");
    EXPECT_EQ(std::string(timer.begin(), timer.end()), "1\n");
    EXPECT_EQ(
        Cli({"due", "book.dlk", "--now", kNoon, "--last-check", "2024-06-11"}, dir.Path()).out,
        "4\tFour InTwoDays\n")
        << "the option wins";
}

TEST_F(DueCommandTest, UpcomingListsTheNextOccurrencesSoonestFirst)
{
    const ProgramResult result = Cli({"upcoming", Path(), "--now", kNoon, "--days", "7"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(
        result.out,
        "2024-06-12 Wednesday\tNine Today\tCurrent\t44 years\tannounced from 2024-06-10 Monday\n"
        "2024-06-13 Thursday\tTwo Historical\tHistorical\t224 years\t"
        "announced from 2024-06-11 Tuesday\n"
        "2024-06-13 Thursday\tSix Tomorrow\tCurrent\t24 years\t"
        "announced from 2024-06-11 Tuesday\n"
        "2024-06-14 Friday\tFour InTwoDays\tAnniversary\t34 years\t"
        "announced from 2024-06-12 Wednesday\n"
        "2024-06-19 Wednesday\tThree NextWeek\tCurrent\t54 years\t"
        "announced from 2024-06-17 Monday\n");
}

TEST_F(DueCommandTest, UpcomingLooksAsFarAheadAsTheBookWarns)
{
    const ProgramResult result = Cli({"upcoming", Path(), "--now", "2024-06-15 09:00:00"});
    EXPECT_EQ(result.exitCode, 0);
    // Two days from a Saturday reach the Monday, on which nothing falls.
    EXPECT_EQ(result.out, "");
    const ProgramResult monday = Cli({"upcoming", Path(), "--now", "2024-06-17 09:00:00"});
    EXPECT_EQ(monday.out, "2024-06-19 Wednesday\tThree NextWeek\tCurrent\t54 years\t"
                          "announced from 2024-06-17 Monday\n");
}

TEST_F(DueCommandTest, UpcomingShowsA29FebruaryOn1MarchOfACommonYear)
{
    const ProgramResult result =
        Cli({"upcoming", Path(), "--now", "2025-02-27 09:00:00", "--days", "3"});
    EXPECT_EQ(result.out, "2025-03-01 Saturday\tLeap Day\tCurrent\t29 years\t"
                          "announced from 2025-02-27 Thursday\n");
}

TEST_F(DueCommandTest, UpcomingJsonNamesTheFieldsOfItsLines)
{
    const ProgramResult result =
        Cli({"upcoming", Path(), "--now", "2025-02-27 09:00:00", "--days", "3", "--json"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(ParseJson(result.out), nlohmann::ordered_json::parse(R"([{
        "slot": 5, "firstName": "Leap", "lastName": "Day", "kind": "current",
        "occurs": "2025-03-01", "weekday": "Saturday", "years": 29,
        "announcedFrom": "2025-02-27"}])"));
}

// An age is counted only from a date with a year, and only for an occurrence on or after it: a
// damaged year, a birthday without a year and a --now before the birth carry none.
TEST_F(DueCommandTest, UpcomingCountsNoYearsWhereTheDateGivesNone)
{
    BdayEntry damaged = MakeEntry("Far", "Back", 1980, 6, 12);
    damaged.date.year = INT32_MIN;
    BdayEntry yearless = MakeEntry("No", "Year", 1980, 6, 12);
    ASSERT_TRUE(SetYearlessDate(yearless, 6, 12));
    struct Case
    {
        const char* name;
        BdayEntry entry;
        const char* now;
        const char* years;
    };
    const Case kCases[] = {
        {"a year no file should hold", damaged, kNoon, "invalid date"},
        {"a birthday without a year", yearless, kNoon, "year unknown"},
        {"before the birth", MakeEntry("Not", "Yet", 2030, 6, 12), kNoon, "before the date"},
        {"the day of the birth", MakeEntry("Just", "Born", 2024, 6, 12), kNoon, "0 years"},
    };
    for (const Case& c : kCases) {
        BdayDoc one;
        one.StoreEntry(9, c.entry);
        ASSERT_EQ(one.Save(Path()), 1);
        const ProgramResult text = Cli({"upcoming", Path(), "--now", c.now, "--days", "0"});
        EXPECT_EQ(text.exitCode, 0) << c.name << ": " << text.err;
        EXPECT_EQ(text.out, "2024-06-12 Wednesday\t" + std::string(FieldText(c.entry.firstName)) +
                                " " + std::string(FieldText(c.entry.lastName)) + "\tCurrent\t" +
                                c.years + "\tannounced from 2024-06-11 Tuesday\n")
            << c.name;
        const nlohmann::ordered_json json =
            ParseJson(Cli({"upcoming", Path(), "--json", "--now", c.now, "--days", "0"}).out);
        ASSERT_EQ(json.size(), 1u) << c.name;
        EXPECT_EQ(json[0]["years"].is_null(), std::string(c.years) != "0 years") << c.name;
    }
}

// The calendar ends with the year 4000: from the last moment before it every next occurrence
// still has its day; from one in it, some would not, and that moment is refused.
TEST_F(DueCommandTest, TheLastMomentBeforeTheCalendarsLastYearIsAnsweredWhole)
{
    const ProgramResult result =
        Cli({"upcoming", Path(), "--now", "3999-12-31 23:59:59", "--days", "366", "--json"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> occurs;
    std::vector<int> years;
    for (const auto& item : ParseJson(result.out)) {
        occurs.push_back(item["occurs"]);
        years.push_back(item["years"]);
    }
    EXPECT_EQ(occurs, (std::vector<std::string>{"4000-02-29", "4000-06-12", "4000-06-13",
                                                "4000-06-13", "4000-06-14", "4000-06-19"}));
    EXPECT_EQ(years, (std::vector<int>{2004, 2020, 2200, 2000, 2010, 2030}));
}

TEST(DueCommandUsage, RefusesWhatItCannotUse)
{
    ExpectUsageErrors(
        {
            {"no book", {"due"}, "due: missing BOOK"},
            {"two books", {"due", "a.dlk", "b.dlk"}, "due: unexpected argument 'b.dlk'"},
            {"an option of another command",
             {"due", "a.dlk", "--days", "3"},
             "due: unknown option '--days'"},
            {"no value",
             {"upcoming", "a.dlk", "--days"},
             "upcoming: option '--days' needs a value"},
            {"not a moment",
             {"due", "a.dlk", "--now", "2024-02-30 10:00:00"},
             "due: --now wants a local time \"YYYY-MM-DD HH:MM:SS\", not '2024-02-30 10:00:00'"},
            {"in the calendar's last year",
             {"upcoming", "a.dlk", "--now", "4000-06-01 12:00:00"},
             "upcoming: --now wants a local time before 4000-01-01 00:00:00 (the calendar ends "
             "with the year 4000), not '4000-06-01 12:00:00'"},
            {"after the calendar's end",
             {"due", "a.dlk", "--now", "9999-12-31 23:59:59"},
             "due: --now wants a local time before 4000-01-01 00:00:00 (the calendar ends with "
             "the year 4000), not '9999-12-31 23:59:59'"},
            {"a missed check after it",
             {"missed", "a.dlk", "--since", "2000-01-01", "--now", "4001-01-01 00:00:00"},
             "missed: --now wants a local time before 4000-01-01 00:00:00 (the calendar ends "
             "with the year 4000), not '4001-01-01 00:00:00'"},
            {"not a day",
             {"due", "a.dlk", "--last-check", "12x"},
             "due: --last-check wants a date YYYY-MM-DD or a day number from 0 to 2147483647, not "
             "'12x'"},
            {"no such date",
             {"due", "a.dlk", "--last-check", "2024-02-30"},
             "due: --last-check wants a date YYYY-MM-DD or a day number from 0 to 2147483647, not "
             "'2024-02-30'"},
            {"a date without its zeros",
             {"due", "a.dlk", "--last-check=2024-6-11"},
             "due: --last-check wants a date YYYY-MM-DD or a day number from 0 to 2147483647, not "
             "'2024-6-11'"},
            {"past the largest day number",
             {"due", "a.dlk", "--last-check", "2147483648"},
             "due: --last-check wants a date YYYY-MM-DD or a day number from 0 to 2147483647, not "
             "'2147483648'"},
            {"a value for --json",
             {"due", "a.dlk", "--json=yes"},
             "due: option '--json' takes no value"},
            {"too many days",
             {"upcoming", "a.dlk", "--days", "65536"},
             "upcoming: --days wants a whole number from 0 to 65535, not '65536'"},
            {"a number after a tab",
             {"upcoming", "a.dlk", "--days", "\t7"},
             "upcoming: --days wants a whole number from 0 to 65535, not '\t7'"},
            {"a number after a line break",
             {"upcoming", "a.dlk", "--days=\n7"},
             "upcoming: --days wants a whole number from 0 to 65535, not '\n7'"},
        },
        [](const std::vector<std::string>& args) { return Cli(args); });
}

TEST(DueCommandUsage, AMissingBookFails)
{
    TempDir dir;
    const ProgramResult result = Cli({"due", dir / "none.dlk"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("none.dlk"), std::string::npos);
}
