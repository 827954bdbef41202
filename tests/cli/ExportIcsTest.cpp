// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/BdayDoc.h"
#include "book/BookEntries.h"
#include "book/BookFiles.h"
#include "book/EntryDate.h"
#include "calendar/Clock.h"
#include "calendar/DateStamp.h"
#include "calendar/Occurrence.h"
#include "cli/IcsExpectations.h"
#include "cli/RunProgram.h"
#include "cli/UsageErrors.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

ProgramResult Cli(const std::vector<std::string>& args)
{
    return RunProgram(DATELARK_CLI, args);
}

constexpr int16_t kUndatedSlot = 20;

// The UID lines of a calendar in the order of its events.
std::vector<std::string> UidsOf(const std::string& calendar)
{
    std::vector<std::string> uids;
    for (size_t at = calendar.find("\nUID:"); at != std::string::npos;
         at = calendar.find("\nUID:", at + 1)) {
        uids.push_back(calendar.substr(at + 5, calendar.find('\r', at) - at - 5));
    }
    return uids;
}

int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

class ExportIcs : public testing::Test
{
protected:
    void SetUp() override
    {
        BookSettings settings;
        settings.daysAhead = 3;
        settings.notifyHistorical = 0;
        book.SetSettings(settings);
        for (const Planned& item : PlannedEvents()) {
            book.StoreEntry(item.slot, item.entry);
        }
        book.StoreEntry(kUndatedSlot, MakeEntry("Bad", "Date", {1999, 4, 31}, 'C'));
        ASSERT_EQ(book.Save(BookPath()), 1);
    }

    std::string BookPath() const { return dir / "book.dlk"; }

    std::string Export()
    {
        const ProgramResult result = Cli({"export-ics", BookPath()});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return result.out;
    }

    TempDir dir;
    BdayDoc book;
};

} // namespace

TEST_F(ExportIcs, IndependentReadersFindTheDaysTheReminderUses)
{
    const std::string calendar = dir / "book.ics";
    const ProgramResult result = Cli({"export-ics", BookPath(), "-o", calendar});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "datelark-cli: slot 20 left out: its month and day make no date\n");

    WriteText(dir / "expected.json", ExpectedJson(PlannedEvents()));
    const ProgramResult check =
        RunProgram(DATELARK_PYTHON, {CHECK_ICS, calendar, dir / "expected.json"});
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    EXPECT_EQ(check.out, "8 events read, 0 problems\n") << check.err;
}

TEST_F(ExportIcs, LongLinesAreFoldedWithoutSplittingACharacter)
{
    const std::string calendar = Export();
    EXPECT_NE(calendar.find("\r\n "), std::string::npos);
    // A fold inside a UTF-8 sequence would leave a continuation byte at the start of a line.
    for (size_t at = calendar.find("\r\n "); at != std::string::npos;
         at = calendar.find("\r\n ", at + 1)) {
        EXPECT_NE(static_cast<unsigned char>(calendar[at + 3]) & 0xC0, 0x80) << at;
    }
}

TEST_F(ExportIcs, WithoutAFileTheCalendarGoesToStdout)
{
    const std::string calendar = Export();
    EXPECT_EQ(calendar.rfind("BEGIN:VCALENDAR\r\nPRODID:-//Datelark//datelark-cli 1.0//EN\r\n"
                             "VERSION:2.0\r\n",
                             0),
              0u);
    EXPECT_EQ(calendar.substr(calendar.size() - 15), "END:VCALENDAR\r\n");
    EXPECT_EQ(UidsOf(calendar).size(), 8u);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"book.dlk"});
}

TEST_F(ExportIcs, UidsStayWhenNotesOrSettingsChangeAndFollowTheNames)
{
    const std::vector<std::string> before = UidsOf(Export());
    ASSERT_EQ(before.size(), 8u);
    EXPECT_EQ(UidsOf(Export()), before);

    BdayEntry entry;
    int16_t slot = 0;
    ASSERT_EQ(book.GetEntry(EntryQuery::At, slot, entry), 1);
    SetFieldText(entry.notes, "Other notes");
    book.StoreEntry(slot, entry);
    BookSettings settings;
    book.GetSettings(settings);
    settings.daysAhead = 9;
    book.SetSettings(settings);
    ASSERT_EQ(book.Save(BookPath()), 1);
    EXPECT_EQ(UidsOf(Export()), before);

    SetFieldText(entry.firstName, "Anne");
    book.StoreEntry(slot, entry);
    ASSERT_EQ(book.Save(BookPath()), 1);
    const std::vector<std::string> renamed = UidsOf(Export());
    ASSERT_EQ(renamed.size(), 8u);
    EXPECT_NE(renamed[0], before[0]);
    EXPECT_EQ(std::vector<std::string>(renamed.begin() + 1, renamed.end()),
              std::vector<std::string>(before.begin() + 1, before.end()));
}

TEST_F(ExportIcs, ReplacesAnOldCalendarWholeKeepingItsModeAndLink)
{
    WriteText(dir / "old.ics", "old");
    chmod((dir / "old.ics").c_str(), 0640);
    ASSERT_EQ(symlink("old.ics", (dir / "link.ics").c_str()), 0);
    const ProgramResult result = Cli({"export-ics", BookPath(), "-o", dir / "link.ics"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadText(dir / "old.ics").rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
    EXPECT_EQ(ModeOf(dir / "old.ics"), 0640u);
    struct stat info = {};
    ASSERT_EQ(lstat((dir / "link.ics").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"book.dlk", "link.ics", "old.ics"}));
}

TEST_F(ExportIcs, ABadTargetIsOneLineOnStderrAndLeavesNothingBehind)
{
    ASSERT_EQ(mkdir((dir / "folder").c_str(), 0755), 0);
    struct Case
    {
        const char* name;
        std::string target;
        const char* reason;
    };
    const Case cases[] = {
        // clang-format off
        {"a directory",          dir / "folder",            "Is a directory"},
        {"a missing directory",  dir / "missing/book.ics",  "No such file or directory"},
        {"below a plain file",   dir / "book.dlk/book.ics", "Not a directory"},
        {"the book itself",      BookPath(),                "is the book itself"},
        // clang-format on
    };
    const std::vector<uint8_t> bookBytes = ReadBytes(BookPath());
    for (const Case& c : cases) {
        const ProgramResult result = Cli({"export-ics", BookPath(), "-o", c.target});
        EXPECT_EQ(result.exitCode, 1) << c.name;
        EXPECT_EQ(result.out, "") << c.name;
        EXPECT_EQ(result.err.rfind("datelark-cli: " + c.target + ": ", 0), 0u)
            << c.name << ": " << result.err;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << c.name << ": " << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << c.name;
        EXPECT_EQ(dir.Names(), (std::vector<std::string>{"book.dlk", "folder"})) << c.name;
        EXPECT_TRUE(std::filesystem::is_empty(dir / "folder")) << c.name;
        EXPECT_EQ(ReadBytes(BookPath()), bookBytes) << c.name;
    }
}

TEST_F(ExportIcs, TheAlarmComesAtTheCheckTimeOnTheFirstDayOfTheNotice)
{
    struct Case
    {
        const char* name;
        uint16_t daysAhead, hour, minute;
        const char* trigger;
    };
    const Case cases[] = {
        // clang-format off
        {"two days at noon",             2,      12, 0,  "-P1DT12H"},
        {"one day at noon",              1,      12, 0,  "-PT12H"},
        {"a day at a minute to midnight", 1,     23, 59, "-PT1M"},
        {"a day at midnight",            1,      0,  0,  "-P1D"},
        {"on the day at noon",           0,      12, 0,  "PT12H"},
        {"on the day at midnight",       0,      0,  0,  "PT0S"},
        {"past an int of seconds",       24'856, 8,  30, "-P24855DT15H30M"},
        {"the longest notice",           65'535, 12, 0,  "-P65534DT12H"},
        {"a check time past the day",    3,      25, 0,  "-P3D"},
        {"minutes past the day",         3,      0,  65'535, "-P3D"},
        // clang-format on
    };
    for (const Case& c : cases) {
        BookSettings settings;
        book.GetSettings(settings);
        settings.daysAhead = c.daysAhead;
        settings.checkHour = c.hour;
        settings.checkMinute = c.minute;
        book.SetSettings(settings);
        ASSERT_EQ(book.Save(BookPath()), 1);
        const std::string calendar = Export();
        EXPECT_EQ(Count(calendar, std::string("TRIGGER:") + c.trigger + "\r\n"), 6) << c.name;
        EXPECT_EQ(Count(calendar, "TRIGGER:"), 6) << c.name;
    }
}

// A stand-in for fsync, preloaded into the companion, fails the sync of the folder after the
// rename: the calendar is the new one, though a crash might still take it back.
TEST_F(ExportIcs, AFolderThatCannotBeSyncedIsReportedWithTheCalendarInPlace)
{
    const std::string calendar = dir / "book.ics";
    const ProgramResult result =
        RunProgram("/usr/bin/env",
                   {std::string("LD_PRELOAD=") + SYNC_FAULTS, "DATELARK_TEST_SYNC_FAULT=directory",
                    "ASAN_OPTIONS=verify_asan_link_order=0", DATELARK_CLI, "export-ics", BookPath(),
                    "-o", calendar});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("datelark-cli: " + calendar +
                              ": written, but the system could not confirm that it is on disk "
                              "(Input/output error)\n"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(ReadText(calendar).rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
}

TEST(ExportIcsArguments, MistakesAreUsageErrors)
{
    ExpectUsageErrors(
        {
            // clang-format off
            {"no book",        {"export-ics"},                       "export-ics: missing BOOK"},
            {"-o at the end",  {"export-ics", "b.dlk", "-o"},        "export-ics: option '-o' needs a file name"},
            {"unknown option", {"export-ics", "b.dlk", "--utc"},     "export-ics: unknown option '--utc'"},
            {"two books",      {"export-ics", "a.dlk", "b.dlk"},     "export-ics: unexpected argument 'b.dlk'"},
            // clang-format on
        },
        Cli);
}

// A date without a year has no first occurrence: its series starts with the next one, and its
// description names no year, neither 0 nor "1 BC".
// A damaged year starts in year 1, as any year iCalendar cannot hold does.
TEST(ExportIcsYearless, StartsWithTheNextOccurrenceAndNamesNoYearOrADamagedOne)
{
    TempDir dir;
    BdayDoc book;
    const std::pair<int, int> kDays[] = {{5, 17}, {3, 1}, {2, 29}};
    for (const auto& [month, day] : kDays) {
        BdayEntry entry = MakeEntry("Day", std::to_string(month) + "-" + std::to_string(day));
        ASSERT_TRUE(SetYearlessDate(entry, month, day));
        book.StoreEntry(static_cast<int16_t>(month), entry);
    }
    // A damaged year keeps its day, which recurs, but is named for what it is.
    BdayEntry damaged = MakeEntry("Bad", "Year");
    damaged.date = DateFields{99999, 6, 1, 0, 0, 0, 0};
    book.StoreEntry(9, damaged);
    ASSERT_EQ(book.Save(dir / "book.dlk"), 1);
    const std::string calendar = dir / "book.ics";
    const ProgramResult result =
        RunProgram("/usr/bin/env", {"TZ=UTC", "FAKETIME=@2025-05-05 12:00:00",
                                    std::string("LD_PRELOAD=") + LIBFAKETIME, DATELARK_CLI,
                                    "export-ics", dir / "book.dlk", "-o", calendar});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const ProgramResult read = RunProgram(
        DATELARK_PYTHON,
        {"-c",
         "import sys, icalendar\n"
         "cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())\n"
         "for e in cal.walk('VEVENT'):\n"
         "    print(e['SUMMARY'], e.decoded('DTSTART').isoformat(), repr(str(e['DESCRIPTION'])))\n",
         calendar});
    EXPECT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(read.out, "Day 2-29's birthday 2028-02-29 'Born 29 February, year unknown'\n"
                        "Day 3-1's birthday 2026-03-01 'Born 1 March, year unknown'\n"
                        "Day 5-17's birthday 2025-05-17 'Born 17 May, year unknown'\n"
                        "Bad Year's birthday 0001-06-01 'Born on an invalid date: day 1, month 6, "
                        "year 99999'\n");
}
