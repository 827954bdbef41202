// SPDX-License-Identifier: GPL-3.0-or-later
#include "reminder/BdyChecker.h"

#include "book/BdayDoc.h"
#include "book/BookEntries.h"
#include "book/BookFiles.h"
#include "calendar/Clock.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

class FakeHost : public CheckerHost
{
public:
    void SetStatusText(const char* text) override { statuses.emplace_back(text); }
    void ShowError(const char* text) override { errors.emplace_back(text); }
    int RunAnnouncement(const BookSettings& settings, Announcement& announcement) override
    {
        announced.emplace_back(FieldText(announcement.entry.firstName));
        announcedWith.push_back(settings);
        announcements.push_back(announcement);
        return answer(announcement.entry);
    }

    std::vector<std::string> statuses;
    std::vector<std::string> errors;
    std::vector<std::string> announced; // first names, in the order shown
    std::vector<BookSettings> announcedWith;
    std::vector<Announcement> announcements;
    std::function<int(BdayEntry&)> answer = [](BdayEntry&) { return CheckerHost::kAnnouncementOk; };
};

// The local zone for one test; the C library reads TZ again only when told to.
class ZoneScope
{
public:
    explicit ZoneScope(const char* zone)
    {
        if (const char* previous = std::getenv("TZ")) {
            m_previous = previous;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope()
    {
        if (m_previous) {
            setenv("TZ", m_previous->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> m_previous;
};

// The engine keeps its file in the current directory, so each test runs in a fresh one.
class InTempDir
{
public:
    InTempDir()
    {
        char here[PATH_MAX];
        if (getcwd(here, sizeof here) == nullptr || chdir(m_dir.Path().c_str()) != 0) {
            std::abort();
        }
        m_previous = here;
    }
    ~InTempDir()
    {
        if (chdir(m_previous.c_str()) != 0) {
            std::abort();
        }
    }

private:
    TempDir m_dir;
    std::string m_previous;
};

std::string ReadFile(const char* name)
{
    const std::vector<uint8_t> bytes = ReadBytes(name);
    return {bytes.begin(), bytes.end()};
}

void WriteFile(const char* name, const std::string& text)
{
    WriteBytes(name, {text.begin(), text.end()});
}

std::string DayLine(int32_t day)
{
    return std::to_string(day) + "\n";
}

const int32_t kToday = DayOf(2024, 6, 12); // a Wednesday

class BdyCheckerTest : public testing::Test
{
protected:
    // A moment of the local clock, dayOffset days from kToday; the zone is UTC here.
    void SetClock(int32_t dayOffset, const char* time)
    {
        int hour = 0, minute = 0, second = 0;
        ASSERT_EQ(std::sscanf(time, "%d:%d:%d", &hour, &minute, &second), 3) << time;
        const int64_t day = int64_t{kToday} + dayOffset - kUnixEpochDay;
        clock.Set(day * 86'400 + hour * 3'600 + minute * 60 + second);
    }

    void SetCheckTime(uint16_t hour, uint16_t minute)
    {
        BookSettings settings;
        book.GetSettings(settings);
        settings.checkHour = hour;
        settings.checkMinute = minute;
        book.SetSettings(settings);
    }

    // What the host was shown during one tick.
    std::vector<std::string> TickAt(BdyChecker& checker, int32_t dayOffset, const char* time)
    {
        SetClock(dayOffset, time);
        host.statuses.clear();
        checker.Tick(book);
        return host.statuses;
    }

    ZoneScope zone{"UTC"};
    InTempDir dir;
    FixedClock clock{0};
    ScopedClock installed{clock};
    FakeHost host;
    BdayDoc book;
};

const std::vector<std::string> kPassStatuses = {"Checking Ann Example", "-- Done Checking --"};

struct TickCase
{
    int32_t dayOffset;
    const char* time;
    const char* countdown;
    bool pass;
};

struct FileCase
{
    bool present;
    std::string text;
};

FileCase Missing()
{
    return {false, ""};
}

FileCase Holding(int32_t dayOffset)
{
    return {true, DayLine(kToday + dayOffset)};
}

struct ScheduleCase
{
    const char* name;
    FileCase file;
    uint16_t checkHour, checkMinute;
    const char* startAt;
    std::vector<TickCase> ticks;
};

const std::vector<ScheduleCase> kSchedule = {
    // clang-format off
    {"first run before the check time", Missing(), 12, 0, "09:00:00",
     {{0, "09:00:01", "02:59:59", false}, {0, "12:00:00", "00:00:00", false},
      {0, "12:00:01", "23:59:59", true},  {0, "12:00:02", "23:59:58", false}}},
    {"first run after the check time", Missing(), 12, 0, "13:00:00",
     {{0, "13:00:01", "22:59:59", true}, {0, "13:00:02", "22:59:58", false}}},
    {"restart later the same day", Holding(0), 12, 0, "13:00:00",
     {{0, "13:00:01", "22:59:59", false}, {1, "12:00:01", "23:59:59", true}}},
    {"yesterday's pass, started at 12:30", Holding(-1), 12, 0, "12:30:00",
     {{0, "12:30:01", "23:29:59", true}}},
    {"exactly at the check time", Holding(-1), 12, 0, "11:59:59",
     {{0, "12:00:00", "00:00:00", false}, {0, "12:00:01", "23:59:59", true}}},
    {"check time 00:00", Holding(-1), 0, 0, "00:00:00",
     {{0, "00:00:00", "00:00:00", false}, {0, "00:00:01", "23:59:59", true},
      {1, "00:00:00", "00:00:00", false}, {1, "00:00:01", "23:59:59", true}}},
    {"check time 23:59 from midnight", Holding(-1), 23, 59, "00:00:00",
     {{0, "00:00:00", "23:59:00", false}, {0, "23:59:01", "23:59:59", true}}},
    {"hour 25 is never reached", Holding(-1), 25, 0, "00:00:00",
     {{0, "00:00:00", "25:00:00", false}, {0, "23:59:59", "01:00:01", false},
      {1, "12:00:00", "13:00:00", false}}},
    // A clock that ran ahead and was put right leaves a day that has not come: no pass ran then.
    {"a future day in the file", Holding(7), 12, 0, "13:00:00",
     {{0, "13:00:01", "22:59:59", true}, {0, "13:00:02", "22:59:58", false},
      {1, "13:00:01", "22:59:59", true}}},
    {"a future day before the check time", Holding(1), 12, 0, "09:00:00",
     {{0, "11:59:59", "00:00:01", false}, {0, "12:00:01", "23:59:59", true}}},
    {"a file without digits", {true, "none yet\n"}, 12, 0, "09:00:00",
     {{0, "11:00:00", "01:00:00", false}, {0, "12:00:01", "23:59:59", true}}},
    // clang-format on
};

} // namespace

TEST_F(BdyCheckerTest, RunsTheDailyPassOnTheFirstTickAfterTheCheckTime)
{
    book.StoreEntry(3, Person("Ann", "Example", 1, 1));
    for (const ScheduleCase& c : kSchedule) {
        SCOPED_TRACE(c.name);
        std::remove("timer.txt");
        if (c.file.present) {
            WriteFile("timer.txt", c.file.text);
        }
        SetCheckTime(c.checkHour, c.checkMinute);
        SetClock(0, c.startAt);
        host.errors.clear();
        BdyChecker checker("timer.txt", host);
        EXPECT_TRUE(host.errors.empty());

        for (const TickCase& tick : c.ticks) {
            SCOPED_TRACE(std::to_string(tick.dayOffset) + " " + tick.time);
            std::vector<std::string> expected = {std::string("Next check in ") + tick.countdown +
                                                 "."};
            if (tick.pass) {
                expected.insert(expected.end(), kPassStatuses.begin(), kPassStatuses.end());
            }
            EXPECT_EQ(TickAt(checker, tick.dayOffset, tick.time), expected);
            if (tick.pass) {
                EXPECT_EQ(checker.LastCheck().day, kToday + tick.dayOffset);
                EXPECT_EQ(ReadFile("timer.txt"), DayLine(kToday + tick.dayOffset));
            }
        }
    }
}

TEST_F(BdyCheckerTest, AMissingFileIsCreatedAtOnceHoldingToday)
{
    SetClock(0, "09:00:00");
    BdyChecker checker("timer.txt", host);
    EXPECT_EQ(ReadFile("timer.txt"), DayLine(kToday));
    EXPECT_EQ(checker.LastCheck().day, 0);
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(BdyCheckerTest, AnEmptyFileIsReportedAndReset)
{
    WriteFile("timer.txt", "");
    SetClock(0, "09:00:00");
    BdyChecker checker("timer.txt", host);
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0], "Could not read last time check.");
    EXPECT_EQ(checker.LastCheck().day, 0);
    EXPECT_EQ(ReadFile("timer.txt"), DayLine(kToday));
}

// Opening a FIFO for reading waits for a writer, which would hold the window before it
// appears; so the engine runs in a child that an alarm ends if it waits at all.
TEST_F(BdyCheckerTest, ANameThatIsNoPlainFileIsReportedAndResetAtOnce)
{
    struct Case
    {
        const char* name;
        int (*make)(const char* path);
    };
    const Case kCases[] = {
        // clang-format off
        {"a directory", [](const char* path) { return mkdir(path, 0700); }},
        {"a fifo",      [](const char* path) { return mkfifo(path, 0600); }},
        // clang-format on
    };
    SetClock(0, "09:00:00");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.make(c.name), 0);
        const pid_t child = fork();
        if (child == 0) {
            alarm(10);
            BdyChecker checker(c.name, host);
            const bool reported =
                host.errors.size() == 1 && host.errors[0] == "Could not read last time check.";
            _exit(reported && checker.LastCheck().day == 0 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status)) << "the engine waited on the file";
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
    }
}

TEST_F(BdyCheckerTest, ReadsTheFirstLineAsALeadingDecimalNumber)
{
    struct Case
    {
        const char* name;
        const char* text;
        int32_t day;
    };
    const Case cases[] = {
        // clang-format off
        {"the program's own line",   "2191455\n",                          2191455},
        {"blanks and a plus sign",   " \t+2191455 days\n",                 2191455},
        {"a negative number",        "-7\n",                               -7},
        {"only the first line",      "12\n34\n",                           12},
        {"a bare line break",        "\n",                                 0},
        {"no digits",                "abc\n",                              0},
        {"without a line break",     "99",                                 99},
        {"digits past 31 characters", "0000000000000000000000000000000123\n", 0},
        {"beyond 32 bits",           "99999999999\n",                      INT32_MAX},
        {"below 32 bits",            "-99999999999\n",                     INT32_MIN},
        // clang-format on
    };
    SetClock(0, "09:00:00");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("timer.txt", c.text);
        BdyChecker checker("timer.txt", host);
        EXPECT_EQ(checker.LastCheck().day, c.day);
        EXPECT_EQ(ReadFile("timer.txt"), c.text) << "reading leaves the file alone";
    }
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(BdyCheckerTest, KeepsAFileNameOfAnyLength)
{
    const std::string name(150, 'n');
    SetClock(0, "09:00:00");
    BdyChecker checker(name, host);
    EXPECT_EQ(checker.FileName(), name);
    EXPECT_EQ(ReadFile(name.c_str()), DayLine(kToday));
}

TEST_F(BdyCheckerTest, AResetAfterTheDaysPassRunsItAgainAtTheNextTick)
{
    BookSettings settings;
    book.GetSettings(settings);
    settings.daysAhead = 1;
    book.SetSettings(settings);
    book.StoreEntry(0, Person("Bea", "Due", 6, 13));
    WriteFile("timer.txt", DayLine(kToday - 1));
    SetClock(0, "12:00:00");
    BdyChecker checker("timer.txt", host);

    TickAt(checker, 0, "12:00:01");
    EXPECT_EQ(host.announced, std::vector<std::string>{"Bea"});
    TickAt(checker, 0, "12:00:02");
    EXPECT_EQ(host.announced.size(), 1u) << "the day's pass is done";

    checker.ResetCheck();
    EXPECT_EQ(checker.LastCheck().day, 0);
    EXPECT_EQ(ReadFile("timer.txt"), DayLine(kToday)) << "a reset lives only in memory";
    TickAt(checker, 0, "12:00:03");
    EXPECT_EQ(host.announced, (std::vector<std::string>{"Bea", "Bea"}));
}

TEST_F(BdyCheckerTest, WritesTodayWhateverDayItRecords)
{
    SetClock(0, "09:00:00");
    BdyChecker checker("timer.txt", host);
    checker.WriteLastCheck(42);
    EXPECT_EQ(checker.LastCheck().day, 42);
    EXPECT_EQ(checker.LastCheck().ms, 0);
    EXPECT_EQ(ReadFile("timer.txt"), DayLine(kToday));
}

// The test links a stand-in for fsync that ends the process where a save syncs its file, as a
// crash or a power cut at that moment would.
TEST_F(BdyCheckerTest, AKillWhileTheDayIsWrittenLeavesTheOldDayWhole)
{
    WriteFile("timer.txt", DayLine(kToday - 1));
    SetClock(0, "13:00:00");
    const pid_t child = fork();
    if (child == 0) {
        BdyChecker checker("timer.txt", host);
        setenv("DATELARK_TEST_SYNC_FAULT", "kill", 1);
        TickAt(checker, 0, "13:00:01");
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the day must be synced before it takes the file's name";
    EXPECT_EQ(ReadFile("timer.txt"), DayLine(kToday - 1));

    BdyChecker checker("timer.txt", host);
    EXPECT_TRUE(host.errors.empty()) << host.errors[0];
    EXPECT_EQ(checker.LastCheck().day, kToday - 1);
}

TEST_F(BdyCheckerTest, AnnouncesEntriesDueTheSameDayInSlotOrder)
{
    book.StoreEntry(9, Person("Cleo", "Later", 8, 1));
    book.StoreEntry(5, Person("Bob", "Second", 6, 13));
    book.StoreEntry(2, Person("Ann", "First", 6, 13));
    BdayEntry unused = Person("Zed", "Unused", 6, 13);
    book.StoreEntry(7, unused);
    book.ClearSlot(7);
    WriteFile("timer.txt", DayLine(kToday - 1));
    SetClock(0, "12:00:00");
    BdyChecker checker("timer.txt", host);

    const std::vector<std::string> statuses = TickAt(checker, 0, "12:00:01");
    EXPECT_EQ(statuses, (std::vector<std::string>{"Next check in 23:59:59.", "Checking Ann First",
                                                  "Checking Bob Second", "Checking Cleo Later",
                                                  "-- Done Checking --"}));
    EXPECT_EQ(host.announced, (std::vector<std::string>{"Ann", "Bob"}));
    ASSERT_EQ(host.announcedWith.size(), 2u);
    EXPECT_EQ(host.announcedWith[0].daysAhead, 1);
}

TEST_F(BdyCheckerTest, HandsTheHostEachAnnouncementReadyWithItsDaysAndItsNotice)
{
    BookSettings settings;
    book.GetSettings(settings);
    settings.daysAhead = 400;
    book.SetSettings(settings);
    book.StoreEntry(1, Person("Ann", "Today", 6, 12));
    book.StoreEntry(2, Person("Bob", "Soon", 6, 15));
    book.StoreEntry(3, Person("Cleo", "NextYear", 1, 2));
    book.StoreEntry(4, WithDate(Person("Dan", "Leap"), 1970, 2, 29));
    SetClock(0, "12:00:00");
    BdyChecker checker("timer.txt", host);
    checker.ResetCheck();

    TickAt(checker, 0, "12:00:01");

    ASSERT_EQ(host.announced, (std::vector<std::string>{"Ann", "Bob", "Cleo", "Dan"}));
    const int32_t expected[] = {kToday, DayOf(2024, 6, 15), DayOf(2025, 1, 2), DayOf(2025, 3, 1)};
    const char* summaries[] = {"Ann Today's birthday today", "Bob Soon's birthday in 3 days",
                               "Cleo NextYear's birthday in 204 days",
                               "Dan Leap's birthday in 262 days"};
    for (size_t i = 0; i < host.announcements.size(); ++i) {
        EXPECT_EQ(host.announcements[i].eventDay, expected[i]) << host.announced[i];
        EXPECT_EQ(host.announcements[i].today, kToday) << host.announced[i];
        EXPECT_EQ(host.announcements[i].notice.summary, summaries[i]);
    }
    EXPECT_EQ(host.announcements[1].notice.body, "Saturday, June 15, 2024\nturns 54");
}

// Default settings give a day's notice: Ann's birthday on the 14th is announced on the 13th and
// no more in its window, unless it was snoozed.
TEST_F(BdyCheckerTest, ASnoozedAnnouncementComesAgainTheNextDayOnceAndSurvivesARestart)
{
    book.StoreEntry(4, Person("Ann", "Example", 6, 14));
    book.StoreEntry(5, Person("Bob", "Other", 6, 14));
    ASSERT_EQ(book.Save("book.dlk"), 1); // clears the modified flag
    WriteFile("timer.txt", DayLine(kToday));
    SetClock(1, "12:00:00");
    host.answer = [](BdayEntry& entry) {
        SetFieldText(entry.notes, "not kept");
        return FieldText(entry.firstName) == "Ann" ? CheckerHost::kAnnouncementSnoozed : 2;
    };
    {
        BdyChecker checker("timer.txt", host);
        TickAt(checker, 1, "12:00:01");
        ASSERT_EQ(host.announced, (std::vector<std::string>{"Ann", "Bob"}));
        EXPECT_TRUE(host.announcements[0].canSnooze);
        ASSERT_EQ(checker.Snoozed().Entries().size(), 1u);
        EXPECT_EQ(checker.Snoozed().Entries()[0].slot, 4);
        EXPECT_EQ(book.IsModified(), 0) << "a snooze stores nothing";
    }

    host.announced.clear();
    host.answer = [](BdayEntry&) { return 2; };
    BdyChecker restarted("timer.txt", host);
    TickAt(restarted, 2, "12:00:01");
    EXPECT_EQ(host.announced, std::vector<std::string>{"Ann"}) << "its window says no more";
    EXPECT_TRUE(restarted.Snoozed().Entries().empty()) << "announced once again, then dropped";
    EXPECT_FALSE(host.announcements.back().canSnooze) << "the event is today";

    restarted.ResetCheck();
    host.announced.clear();
    TickAt(restarted, 2, "12:00:02");
    EXPECT_EQ(host.announced, (std::vector<std::string>{"Ann", "Bob"}))
        << "a reset announces the window again, as ever";
}

TEST_F(BdyCheckerTest, ASnoozeIsDroppedOnceItsEventHasPassedOrItsPersonLeftTheSlot)
{
    book.StoreEntry(4, Person("Ann", "Example", 6, 14));
    book.StoreEntry(6, Person("Cid", "Gone", 6, 14));
    WriteFile("timer.txt", DayLine(kToday));
    host.answer = [](BdayEntry&) { return CheckerHost::kAnnouncementSnoozed; };
    SetClock(1, "12:00:00");
    BdyChecker checker("timer.txt", host);
    TickAt(checker, 1, "12:00:01");
    ASSERT_EQ(checker.Snoozed().Entries().size(), 2u);

    // The machine slept over the event day; then slot 6 got someone else.
    book.StoreEntry(6, Person("Dee", "New", 6, 14));
    host.announced.clear();
    TickAt(checker, 4, "12:00:01");
    EXPECT_TRUE(host.announced.empty());
    EXPECT_TRUE(checker.Snoozed().Entries().empty());
    EXPECT_NE(access("snoozed.txt", F_OK), 0) << "nothing left to keep";
}

TEST_F(BdyCheckerTest, TheSecondReminderAnnouncesOnTheDayWhatItsWindowAnnouncedBefore)
{
    book.StoreEntry(4, Person("Ann", "Example", 6, 13));
    host.answer = [](BdayEntry&) { return 2; };
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        host.announced.clear();
        WriteFile("timer.txt", DayLine(kToday - 1));
        SetClock(0, "12:00:00");
        BdyChecker checker("timer.txt", host);
        checker.RemindOnTheDay(on);
        TickAt(checker, 0, "12:00:01");
        TickAt(checker, 1, "12:00:01");
        TickAt(checker, 1, "12:00:02");
        TickAt(checker, 2, "12:00:01");
        const std::vector<std::string> expected =
            on ? std::vector<std::string>{"Ann", "Ann"} : std::vector<std::string>{"Ann"};
        EXPECT_EQ(host.announced, expected) << "the day before, then on the day itself, once";
    }
}

TEST_F(BdyCheckerTest, OkStoresTheEditedNotesIntoTheSlot)
{
    book.StoreEntry(4, Person("Ann", "Example", 6, 13));
    ASSERT_EQ(book.Save("book.dlk"), 1); // clears the modified flag
    ASSERT_EQ(book.IsModified(), 0);
    host.answer = [](BdayEntry& entry) {
        SetFieldText(entry.notes, "Bring flowers");
        return CheckerHost::kAnnouncementOk;
    };
    WriteFile("timer.txt", DayLine(kToday - 1));
    SetClock(0, "12:00:00");
    BdyChecker checker("timer.txt", host);
    TickAt(checker, 0, "12:00:01");

    int16_t slot = 4;
    BdayEntry stored;
    ASSERT_EQ(book.GetEntry(EntryQuery::At, slot, stored), 1);
    EXPECT_EQ(FieldText(stored.notes), "Bring flowers");
    EXPECT_EQ(book.IsModified(), 1);
    EXPECT_EQ(checker.LastCheck().day, kToday) << "storing does not reset the schedule";
}

TEST_F(BdyCheckerTest, CancelStoresNothingAndTheWindowStaysSilent)
{
    BookSettings settings;
    book.GetSettings(settings);
    settings.daysAhead = 3;
    book.SetSettings(settings);
    book.StoreEntry(4, Person("Ann", "Example", 6, 14));
    ASSERT_EQ(book.Save("book.dlk"), 1);
    int shown = 0;
    host.answer = [&shown](BdayEntry& entry) {
        ++shown;
        SetFieldText(entry.notes, "not kept");
        return 2; // Cancel
    };
    WriteFile("timer.txt", DayLine(kToday - 7));
    SetClock(0, "12:00:00");
    BdyChecker checker("timer.txt", host);

    TickAt(checker, 0, "12:00:01");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(book.IsModified(), 0);
    int16_t slot = 4;
    BdayEntry stored;
    ASSERT_EQ(book.GetEntry(EntryQuery::At, slot, stored), 1);
    EXPECT_EQ(FieldText(stored.notes), "");

    TickAt(checker, 1, "12:00:01");
    TickAt(checker, 2, "12:00:01");
    EXPECT_EQ(shown, 1) << "later passes of the window find the first one inside it";
}

TEST_F(BdyCheckerTest, AnAnnouncementThatCannotBeShownIsPassedOver)
{
    book.StoreEntry(1, Person("Ann", "First", 6, 13));
    book.StoreEntry(2, Person("Bob", "Second", 6, 13));
    ASSERT_EQ(book.Save("book.dlk"), 1);
    host.answer = [](BdayEntry&) { return 0; };
    WriteFile("timer.txt", DayLine(kToday - 1));
    SetClock(0, "12:00:00");
    BdyChecker checker("timer.txt", host);
    TickAt(checker, 0, "12:00:01");
    EXPECT_EQ(host.announced, (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(book.IsModified(), 0);
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(BdyCheckerTest, AFailedStoreIsReported)
{
    SetClock(0, "09:00:00");
    BdyChecker checker("timer.txt", host);
    BdayEntry entry = Person("Ann", "Example", 6, 13);
    BookSettings settings;
    checker.Notify(book, kSlotCount, entry, settings); // no such slot: the store must fail
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0], "Could not update entry data.");
}

TEST_F(BdyCheckerTest, ShowsNamesWithoutTerminatorsWhole)
{
    BdayEntry entry = Person("", "", 1, 1);
    std::fill(std::begin(entry.firstName), std::end(entry.firstName), 'F');
    std::fill(std::begin(entry.lastName), std::end(entry.lastName), 'L');
    book.StoreEntry(0, entry);
    SetClock(0, "12:00:00");
    BdyChecker checker("timer.txt", host);
    const std::vector<std::string> statuses = TickAt(checker, 0, "12:00:01");
    ASSERT_EQ(statuses.size(), 3u);
    EXPECT_EQ(statuses[1], "Checking " + std::string(20, 'F') + " " + std::string(20, 'L'));
}

int64_t UtcSeconds(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                   int32_t second)
{
    return (int64_t{DayOf(year, month, day)} - kUnixEpochDay) * 86'400 + hour * 3'600 +
           minute * 60 + second;
}

struct ZoneCase
{
    const char* name;
    int64_t before;    // one second before the change, given in UTC: the local hour repeats
    int32_t hourAfter; // the local hour one second later
    const char* countdownBefore;
    const char* countdownAfter;
};

TEST_F(BdyCheckerTest, TakesTheLocalTimeOfDayAcrossDaylightSavingChanges)
{
    const ZoneScope berlin("Europe/Berlin");
    const ZoneCase cases[] = {
        // clang-format off
        {"spring forward", UtcSeconds(2024, 3, 31, 0, 59, 59),  3, "Next check in 10:00:01.", "Next check in 09:00:00."},
        {"fall back",      UtcSeconds(2024, 10, 27, 0, 59, 59), 2, "Next check in 09:00:01.", "Next check in 10:00:00."},
        // clang-format on
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        clock.Set(c.before);
        BdyChecker checker("timer.txt", host);
        const int32_t day = checker.Now().day;
        host.statuses.clear();
        checker.Tick(book);
        clock.Advance(1);
        checker.Tick(book);
        EXPECT_EQ(host.statuses.front(), c.countdownBefore);
        EXPECT_EQ(host.statuses.back(), c.countdownAfter);
        EXPECT_EQ(checker.Now().day, day);
        EXPECT_EQ(checker.Now().ms, c.hourAfter * 3'600'000);
    }
}

TEST_F(BdyCheckerTest, TodayChangesAtLocalMidnight)
{
    const ZoneScope berlin("Europe/Berlin");
    int64_t utc = 0;
    ASSERT_TRUE(ParseLocalMoment("2024-06-12 23:59:59", utc));
    clock.Set(utc);
    BdyChecker checker("timer.txt", host);
    EXPECT_EQ(checker.Now().day, kToday);
    clock.Advance(1); // 22:00 UTC, still 12 June there
    checker.Tick(book);
    EXPECT_EQ(checker.Now().day, kToday + 1);
    EXPECT_EQ(checker.Now().ms, 0);
}

// An announcement left open over New Year's midnight: the rest of the pass still works in the
// day and year it began with, so a second event of 31 December is announced too.
TEST_F(BdyCheckerTest, OnePassKeepsTheDayItBeganOnPastMidnight)
{
    BookSettings settings;
    book.GetSettings(settings);
    settings.daysAhead = 0;
    for (uint16_t& allowed : settings.notifyOnDay) {
        allowed = 1;
    }
    book.SetSettings(settings);
    book.StoreEntry(1, Person("First", "Eve", 12, 31));
    book.StoreEntry(2, Person("Second", "Eve", 12, 31));
    WriteFile("timer.txt", DayLine(DayOf(2024, 12, 30)));
    clock.Set(UtcSeconds(2024, 12, 31, 23, 59, 0));
    BdyChecker checker("timer.txt", host);
    host.answer = [this](BdayEntry&) {
        clock.Set(UtcSeconds(2025, 1, 1, 0, 0, 30));
        return 2;
    };

    checker.Tick(book);

    EXPECT_EQ(host.announced, (std::vector<std::string>{"First", "Second"}));
    ASSERT_EQ(host.announcements.size(), 2u);
    EXPECT_EQ(host.announcements[1].eventDay, DayOf(2024, 12, 31)) << "today, not next year";
    EXPECT_EQ(host.announcements[1].today, DayOf(2024, 12, 31));
    EXPECT_EQ(checker.LastCheck().day, DayOf(2024, 12, 31));
}
