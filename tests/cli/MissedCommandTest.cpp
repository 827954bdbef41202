// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/BdayDoc.h"
#include "book/BookEntries.h"
#include "book/BookFiles.h"
#include "calendar/DateStamp.h"
#include "cli/JsonOutput.h"
#include "cli/RunProgram.h"
#include "cli/ScopedEnv.h"
#include "cli/UsageErrors.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

ProgramResult Cli(const std::vector<std::string>& args)
{
    return RunProgram(DATELARK_CLI, args);
}

std::string DayText(int32_t year, int32_t month, int32_t day)
{
    DateStamp stamp;
    EXPECT_EQ(stamp.SetFromFields({year, month, day, 0, 0, 0, 0}), 0);
    return std::to_string(stamp.day);
}

// The default notice: one day, on workdays. The program was closed from Wednesday 2024-06-05
// to Wednesday 2024-06-12.
class MissedCommandTest : public testing::Test
{
protected:
    void SetUp() override
    {
        BdayDoc book;
        book.StoreEntry(8, MakeEntry("Ren\xE9", "M\xFCller", 1990, 6, 10));
        book.StoreEntry(3, MakeEntry("Wedding", "Ann & Bob", 2000, 6, 7, 'A'));
        book.StoreEntry(5, MakeEntry("Before", "Closing", 1980, 6, 5));
        book.StoreEntry(6, MakeEntry("Due", "Today", 1980, 6, 13));
        ASSERT_EQ(book.Save(Path()), 1);
    }

    std::string Path() const { return dir / "book.dlk"; }

    TempDir dir;
};

const char* const kNoon = "2024-06-12 12:00:00";

} // namespace

TEST_F(MissedCommandTest, PrintsWhatFellWhileNoCheckRanInUtf8)
{
    const ProgramResult result =
        Cli({"missed", Path(), "--since", DayText(2024, 6, 5), "--now", kNoon});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, "Fri 2024-06-07\tWedding Ann & Bob\tanniversary, 24 years\n"
                          "Mon 2024-06-10\tRen\u00e9 M\u00fcller\tbirthday, 34 years\n");
    EXPECT_EQ(Cli({"missed", Path(), "--since", "2024-06-05", "--now", kNoon}).out, result.out);
}

TEST_F(MissedCommandTest, JsonNamesTheFieldsOfItsLines)
{
    const ProgramResult result =
        Cli({"missed", Path(), "--since=2024-06-05", "--now", kNoon, "--json"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(ParseJson(result.out), nlohmann::ordered_json::parse(R"([
        {"slot": 3, "firstName": "Wedding", "lastName": "Ann & Bob", "kind": "anniversary",
         "occurs": "2024-06-07", "weekday": "Friday", "years": 24},
        {"slot": 8, "firstName": "Ren\u00e9", "lastName": "M\u00fcller", "kind": "current",
         "occurs": "2024-06-10", "weekday": "Monday", "years": 34}])"));
}

TEST_F(MissedCommandTest, NothingIsMissedWithoutAKnownLastCheck)
{
    const ProgramResult result = Cli({"missed", Path(), "--since=0", "--now", kNoon});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "");
    const ProgramResult yesterday =
        Cli({"missed", Path(), "--now", kNoon, "--since", DayText(2024, 6, 11)});
    EXPECT_EQ(yesterday.exitCode, 0);
    EXPECT_EQ(yesterday.out, "");
}

TEST_F(MissedCommandTest, WithoutSinceTheUsersOwnLastCheckIsRead)
{
    TempDir state;
    ScopedEnv stateHome("XDG_STATE_HOME", state.Path().c_str());
    std::filesystem::create_directory(state / "datelark");
    const std::string day = DayText(2024, 6, 5) + "\n";
    WriteBytes(state / "datelark/timer.txt", {day.begin(), day.end()});

    const ProgramResult result = Cli({"missed", Path(), "--now", kNoon});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              Cli({"missed", Path(), "--since", DayText(2024, 6, 5), "--now", kNoon}).out);
    EXPECT_NE(result.out, "");
}

TEST(MissedCommandUsage, RefusesWhatItCannotUse)
{
    TempDir noState; // no timer.txt of the user's, and none in the working folder
    ScopedEnv stateHome("XDG_STATE_HOME", noState.Path().c_str());
    ExpectUsageErrors(
        {
            {"no book", {"missed", "--since", "5"}, "missed: missing BOOK"},
            {"no since",
             {"missed", "a.dlk"},
             "missed: missing --since DAY, the day of the last check"},
            {"no value", {"missed", "a.dlk", "--since"}, "missed: option '--since' needs a value"},
            {"not a day",
             {"missed", "a.dlk", "--since", "12x"},
             "missed: --since wants a date YYYY-MM-DD or a day number from 0 to 2147483647, not "
             "'12x'"},
            {"a negative day",
             {"missed", "a.dlk", "--since=-3"},
             "missed: --since wants a date YYYY-MM-DD or a day number from 0 to 2147483647, not "
             "'-3'"},
            {"no month or day",
             {"missed", "a.dlk", "--since=0000-00-00"},
             "missed: --since wants a date YYYY-MM-DD or a day number from 0 to 2147483647, not "
             "'0000-00-00'"},
            {"another command's option",
             {"missed", "a.dlk", "--since", "5", "--last-check", "5"},
             "missed: unknown option '--last-check'"},
            {"not a moment",
             {"missed", "a.dlk", "--since", "5", "--now", "2024-06-31 10:00:00"},
             "missed: --now wants a local time \"YYYY-MM-DD HH:MM:SS\", not '2024-06-31 10:00:00'"},
        },
        Cli);
}

TEST(MissedCommandUsage, AMissingBookFails)
{
    TempDir dir;
    const ProgramResult result = Cli({"missed", dir / "none.dlk", "--since", "5"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("none.dlk"), std::string::npos);
}
