// SPDX-License-Identifier: GPL-3.0-or-later
#include "reminder/BdyChecker.h"

#include "book/BdayDoc.h"
#include "book/BookEntries.h"
#include "book/BookFiles.h"
#include "calendar/Clock.h"
#include "calendar/DateStamp.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Records, in order, what the engine asked of its window.
class RecordingHost : public CheckerHost
{
public:
    void SetStatusText(const char*) override {}
    void ShowError(const char* text) override { events.push_back(std::string("error ") + text); }
    int RunAnnouncement(const BookSettings&, Announcement& announcement) override
    {
        events.push_back("announce " + std::string(FieldText(announcement.entry.firstName)));
        return 2; // cancelled: nothing is stored
    }
    void ShowMissed(const std::vector<MissedEvent>& missed) override
    {
        std::string names;
        for (const MissedEvent& event : missed) {
            names += " " + event.firstName;
        }
        events.push_back("missed" + names);
        lists.push_back(missed);
    }

    std::vector<std::string> events;
    std::vector<std::vector<MissedEvent>> lists;
};

const int32_t kToday = DayOf(2024, 6, 12); // a Wednesday; the default notice is one workday

// The engine in a directory of its own for "timer.txt", on a UTC clock, over a book with one
// event before the program was closed, one while it was closed and one due today.
class BdyCheckerMissedTest : public testing::Test
{
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        ASSERT_EQ(getcwd(m_previousDir, sizeof m_previousDir), m_previousDir);
        ASSERT_EQ(chdir(dir.Path().c_str()), 0);
        book.StoreEntry(1, MakeEntry("Before", "Example", 1980, 6, 4));
        book.StoreEntry(2, MakeEntry("Closed", "Example", 1980, 6, 10));
        book.StoreEntry(3, MakeEntry("Tomorrow", "Example", 1980, 6, 13));
        book.StoreEntry(4, MakeEntry("Also", "Example", 1980, 6, 7));
    }
    void TearDown() override { ASSERT_EQ(chdir(m_previousDir), 0); }

    // Today at hour:00 UTC.
    void SetHour(int hour) { clock.Set((int64_t{kToday} - kUnixEpochDay) * 86'400 + hour * 3'600); }

    void WriteLastCheck(int32_t day)
    {
        const std::string line = std::to_string(day) + "\n";
        WriteBytes("timer.txt", {line.begin(), line.end()});
    }

    std::string TimerFile() const
    {
        const std::vector<uint8_t> bytes = ReadBytes("timer.txt");
        return {bytes.begin(), bytes.end()};
    }

    TempDir dir;
    FixedClock clock{0};
    ScopedClock installed{clock};
    RecordingHost host;
    BdayDoc book;

private:
    char m_previousDir[PATH_MAX] = {};
};

} // namespace

TEST_F(BdyCheckerMissedTest, APassAfterClosedDaysHandsOverWhatFellInThem)
{
    // The last pass ran on Wednesday 2024-06-05: Before (4 June) lay behind it; the windows
    // of Also (Friday 7 June, opening on the 6th) and Closed (10 June, a Monday whose window
    // opens on Friday the 7th) opened after it.
    WriteLastCheck(DayOf(2024, 6, 5));
    SetHour(9);
    BdyChecker checker("timer.txt", host);
    SetHour(13);

    checker.Tick(book);

    EXPECT_EQ(host.events, (std::vector<std::string>{"announce Tomorrow", "missed Also Closed"}));
    ASSERT_EQ(host.lists.size(), 1u);
    EXPECT_EQ(host.lists[0][0].eventDay, DayOf(2024, 6, 7));
    EXPECT_EQ(host.lists[0][0].slot, 4);
    EXPECT_EQ(host.lists[0][1].eventDay, DayOf(2024, 6, 10));
    EXPECT_EQ(host.lists[0][1].years, 44);
    // The schedule is what it always was.
    EXPECT_EQ(checker.LastCheck().day, kToday);
    EXPECT_EQ(TimerFile(), std::to_string(kToday) + "\n");
}

TEST_F(BdyCheckerMissedTest, NoListWithoutAPassOrWithNothingMissed)
{
    WriteLastCheck(kToday - 1);
    SetHour(9);
    BdyChecker checker("timer.txt", host);

    checker.Tick(book); // before the check time: no pass
    SetHour(13);
    checker.Tick(book); // the pass: yesterday's pass left nothing unannounced
    checker.Tick(book); // the day's pass is done

    EXPECT_EQ(host.events, (std::vector<std::string>{"announce Tomorrow"}));
}

TEST_F(BdyCheckerMissedTest, APassFromNoKnownDayAnnouncesTodaysAndShowsNothingMissed)
{
    struct Case
    {
        const char* name;
        int32_t lastCheck; // 0: no file
        bool resetBeforePass;
    };
    const Case cases[] = {
        // clang-format off
        {"first run without a file",                  0,                   false},
        {"a reset after the last pass",               DayOf(2024, 6, 5),   true},
        {"a day ahead, left by a clock put right",    kToday + 7,          false},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove("timer.txt");
        if (c.lastCheck != 0) {
            WriteLastCheck(c.lastCheck);
        }
        host.events.clear();
        SetHour(9);
        BdyChecker checker("timer.txt", host);
        if (c.resetBeforePass) {
            checker.ResetCheck();
        }
        SetHour(13);

        checker.Tick(book);

        EXPECT_EQ(host.events, (std::vector<std::string>{"announce Tomorrow"}));
    }
}
