// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/Clock.h"

#include "calendar/DateStamp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Sets the process's time zone for one test and puts the previous one back.
class ZoneScope
{
public:
    explicit ZoneScope(const char* zone)
    {
        if (const char* previous = std::getenv("TZ")) {
            m_hadZone = true;
            m_previous = previous;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope()
    {
        if (m_hadZone) {
            setenv("TZ", m_previous.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ZoneScope(const ZoneScope&) = delete;
    ZoneScope& operator=(const ZoneScope&) = delete;

private:
    bool m_hadZone = false;
    std::string m_previous;
};

int64_t UtcSeconds(std::chrono::year_month_day date, int hour, int minute, int second)
{
    using namespace std::chrono;
    const sys_seconds moment = sys_days{date} + hours{hour} + minutes{minute} + seconds{second};
    return moment.time_since_epoch().count();
}

int32_t DayNumber(int32_t year, int32_t month, int32_t day)
{
    DateFields fields;
    fields.year = year;
    fields.month = month;
    fields.day = day;
    DateStamp stamp;
    EXPECT_EQ(stamp.SetFromFields(fields), 0);
    return stamp.day;
}

int32_t Ms(int32_t hour, int32_t minute, int32_t second)
{
    return ((hour * 60 + minute) * 60 + second) * 1000;
}

using std::chrono::December;
using std::chrono::January;
using std::chrono::July;
using std::chrono::June;
using std::chrono::March;
using std::chrono::October;
using std::chrono::year;

TEST(Clock, ReadsTheSystemClockWhenNoneIsInstalled)
{
    // Read as the clock reads it: time() may lag behind the system clock by a few
    // milliseconds and so run a second behind near the turn of one.
    const auto seconds = [] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        return static_cast<int64_t>(std::chrono::floor<std::chrono::seconds>(now).count());
    };
    const int64_t before = seconds();
    const int64_t reading = Clock::Current().UtcSeconds();
    const int64_t after = seconds();
    EXPECT_GE(reading, before);
    EXPECT_LE(reading, after);
}

TEST(Clock, ScopedClocksNestAndRestoreTheClockBefore)
{
    const Clock* system = &Clock::Current();
    FixedClock outer(1'000);
    FixedClock inner(2'000);
    {
        ScopedClock outerScope(outer);
        EXPECT_EQ(Clock::Current().UtcSeconds(), 1'000);
        {
            ScopedClock innerScope(inner);
            EXPECT_EQ(Clock::Current().UtcSeconds(), 2'000);
        }
        EXPECT_EQ(&Clock::Current(), &outer);
    }
    EXPECT_EQ(&Clock::Current(), system);
}

TEST(Clock, InstallingNullptrRestoresTheSystemClock)
{
    const Clock* system = &Clock::Current();
    FixedClock fixed(42);
    Clock::Install(&fixed);
    EXPECT_EQ(&Clock::Current(), &fixed);
    Clock::Install(nullptr);
    EXPECT_EQ(&Clock::Current(), system);
}

TEST(Clock, FixedClockMovesOnlyWhenTold)
{
    FixedClock fixed(100);
    fixed.Advance(86'400);
    EXPECT_EQ(fixed.UtcSeconds(), 86'500);
    fixed.Set(-5);
    EXPECT_EQ(fixed.UtcSeconds(), -5);
}

TEST(Clock, SetNowInUtcTakesTheFixedMomentAsItIsEvenAfter2038)
{
    ZoneScope utc("UTC");
    FixedClock fixed(UtcSeconds(year{2040} / June / 15, 8, 30, 15));
    ScopedClock scope(fixed);
    DateStamp now;
    now.SetNow();
    EXPECT_EQ(now.day, DayNumber(2040, 6, 15));
    EXPECT_EQ(now.ms, Ms(8, 30, 15));
    EXPECT_EQ(CurrentLocalYear(), 2040);
}

struct LocalCase
{
    const char* name;
    int64_t utcSeconds;
    int32_t year, month, day;
    int32_t hour, minute, second;
};

TEST(Clock, SetNowFollowsTheZoneAcrossTheSwitchToDaylightSaving)
{
    ZoneScope berlin("Europe/Berlin");
    const LocalCase kCases[] = {
        // clang-format off
        {"last second of winter time", UtcSeconds(year{2026} / March / 29, 0, 59, 59),
                                       2026, 3, 29,  1, 59, 59},
        {"first second of summer time", UtcSeconds(year{2026} / March / 29, 1, 0, 0),
                                       2026, 3, 29,  3,  0,  0},
        {"summer night past midnight", UtcSeconds(year{2026} / July / 1, 22, 30, 0),
                                       2026, 7,  2,  0, 30,  0},
        {"new year by local time",     UtcSeconds(year{2025} / December / 31, 23, 30, 0),
                                       2026, 1,  1,  0, 30,  0},
        // clang-format on
    };
    for (const LocalCase& c : kCases) {
        SCOPED_TRACE(c.name);
        FixedClock fixed(c.utcSeconds);
        ScopedClock scope(fixed);
        DateStamp now;
        now.SetNow();
        EXPECT_EQ(now.day, DayNumber(c.year, c.month, c.day));
        EXPECT_EQ(now.ms, Ms(c.hour, c.minute, c.second));
        EXPECT_EQ(CurrentLocalYear(), c.year);
    }
}

TEST(Clock, ToLocalTimeAddsTheWholeOffsetOfTheMoment)
{
    ZoneScope berlin("Europe/Berlin");
    const int64_t winter = UtcSeconds(year{2026} / January / 15, 12, 0, 0);
    const int64_t summer = UtcSeconds(year{2026} / June / 15, 12, 0, 0);
    EXPECT_EQ(ToLocalTime(winter).localSeconds, winter + 3'600);
    EXPECT_EQ(ToLocalTime(summer).localSeconds, summer + 7'200);
}

struct ParseCase
{
    const char* text;
    int64_t utcSeconds;
};

TEST(Clock, ParseLocalMomentReadsWallClockTextInUtc)
{
    ZoneScope utc("UTC");
    const ParseCase kCases[] = {
        // clang-format off
        {"1970-01-01 00:00:00", 0},
        {"1969-12-31 23:59:59", -1},
        {"2000-02-29 23:59:59", UtcSeconds(year{2000} / 2 / 29, 23, 59, 59)},
        {"2040-06-15 08:30:15", UtcSeconds(year{2040} / June / 15, 8, 30, 15)},
        // clang-format on
    };
    for (const ParseCase& c : kCases) {
        SCOPED_TRACE(c.text);
        int64_t seconds = 12'345;
        EXPECT_TRUE(ParseLocalMoment(c.text, seconds));
        EXPECT_EQ(seconds, c.utcSeconds);
    }
}

TEST(Clock, ParseLocalMomentRejectsAnythingButAValidMoment)
{
    ZoneScope utc("UTC");
    const char* const kTexts[] = {
        "",
        "2026-13-01 00:00:00",
        "2026-00-01 00:00:00",
        "2026-02-29 00:00:00",
        "2026-04-31 00:00:00",
        "2026-01-00 00:00:00",
        "2026-01-01 24:00:00",
        "2026-01-01 00:60:00",
        "2026-01-01 00:00:60",
        "2026-01-01 00:00:00x",
        "2026-01-01 00:00:00 ",
        "2026-01-01 00:00",
        "2026-1-01 00:00:00",
        "2026-01-01T00:00:00",
        " 2026-01-01 00:00:00",
        "+026-01-01 00:00:00",
        "2026-01-01 -1:00:00",
    };
    for (const char* text : kTexts) {
        SCOPED_TRACE(text);
        int64_t seconds = 0;
        EXPECT_FALSE(ParseLocalMoment(text, seconds));
    }
    int64_t seconds = 0;
    EXPECT_FALSE(ParseLocalMoment(nullptr, seconds));
}

TEST(Clock, ParseLocalMomentFollowsTheZoneAndRejectsTheSkippedHour)
{
    ZoneScope berlin("Europe/Berlin");
    int64_t seconds = 0;
    ASSERT_TRUE(ParseLocalMoment("2026-03-29 01:59:59", seconds));
    EXPECT_EQ(seconds, UtcSeconds(year{2026} / March / 29, 0, 59, 59));
    ASSERT_TRUE(ParseLocalMoment("2026-03-29 03:00:00", seconds));
    EXPECT_EQ(seconds, UtcSeconds(year{2026} / March / 29, 1, 0, 0));
    EXPECT_FALSE(ParseLocalMoment("2026-03-29 02:30:00", seconds));
}

TEST(Clock, ParseLocalMomentPicksOneOfTheTwoReadingsOfTheRepeatedHour)
{
    ZoneScope berlin("Europe/Berlin");
    int64_t seconds = 0;
    ASSERT_TRUE(ParseLocalMoment("2026-10-25 02:30:00", seconds));
    const int64_t summerReading = UtcSeconds(year{2026} / October / 25, 0, 30, 0);
    const int64_t winterReading = UtcSeconds(year{2026} / October / 25, 1, 30, 0);
    EXPECT_TRUE(seconds == summerReading || seconds == winterReading) << seconds;
}

} // namespace
