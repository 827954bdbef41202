// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/DateStamp.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>

namespace {

DateFields Date(int32_t year, int32_t month, int32_t day)
{
    DateFields fields;
    fields.year = year;
    fields.month = month;
    fields.day = day;
    return fields;
}

struct ValidCase
{
    const char* name;
    int32_t year, month, day;
    int32_t dayNumber;
    int16_t weekday;
};

const ValidCase kValidCases[] = {
    // clang-format off
    {"origin",                  -4000,  1,  1,         0, 6},
    {"end of first year",       -4000, 12, 31,       365, 0},
    {"second century start",    -3900,  1,  1,    36'525, 5},
    {"first leap day of a later century", -3896, 2, 29, 38'044, 5},
    {"leap 400 years before 0",  -400,  2, 29, 1'314'932, 2},
    {"march after -100",         -100,  3,  1, 1'424'505, 4},
    {"last day of year -1",        -1, 12, 31, 1'460'969, 5},
    {"first day of year 0",         0,  1,  1, 1'460'970, 6},
    {"leap day of year 0",          0,  2, 29, 1'461'029, 2},
    {"march after 1900",         1900,  3,  1, 2'154'990, 4},
    {"unix epoch",               1970,  1,  1, 2'180'498, 4},
    {"leap 1996",                1996,  2, 29, 2'190'053, 4},
    {"last day of 1999",         1999, 12, 31, 2'191'454, 5},
    {"first day of 2000",        2000,  1,  1, 2'191'455, 6},
    {"leap 2000",                2000,  2, 29, 2'191'514, 2},
    {"30 April 2001",            2001,  4, 30, 2'191'940, 1},
    {"march after 2100",         2100,  3,  1, 2'228'039, 1},
    {"last valid date",          4000, 12, 31, 2'922'305, 0},
    // clang-format on
};

TEST(DateStamp, ConvertsValidDatesToDayNumberAndWeekday)
{
    for (const ValidCase& c : kValidCases) {
        SCOPED_TRACE(c.name);
        DateStamp stamp;
        EXPECT_EQ(stamp.SetFromFields(Date(c.year, c.month, c.day)), 0);
        EXPECT_EQ(stamp.day, c.dayNumber);
        EXPECT_EQ(stamp.DayOfWeek(), c.weekday);
    }
}

struct InvalidCase
{
    const char* name;
    int32_t year, month, day;
};

const InvalidCase kNonexistentDays[] = {
    // clang-format off
    {"29 February 1900",  1900, 2, 29},
    {"29 February 2100",  2100, 2, 29},
    {"29 February -100",  -100, 2, 29},
    {"29 February 2001",  2001, 2, 29},
    {"30 February 2000",  2000, 2, 30},
    {"31 April 2001",     2001, 4, 31},
    {"31 November 4000",  4000, 11, 31},
    // clang-format on
};

TEST(DateStamp, RejectsDaysTheMonthDoesNotHave)
{
    for (const InvalidCase& c : kNonexistentDays) {
        SCOPED_TRACE(c.name);
        DateStamp stamp;
        EXPECT_EQ(stamp.SetFromFields(Date(c.year, c.month, c.day)), 1);
    }
}

// The day number is then only counted up to the start of the date's century, which callers
// that skip the result must not take for the date.
TEST(DateStamp, LeavesTheStartOfTheCenturyAfterADayTheMonthLacks)
{
    DateStamp stamp;
    EXPECT_EQ(stamp.SetFromFields(Date(2001, 4, 31)), 1);
    EXPECT_EQ(stamp.day, 2'191'455);
    EXPECT_EQ(stamp.SetFromFields(Date(1900, 2, 29)), 1);
    EXPECT_EQ(stamp.day, 2'154'931);
}

const InvalidCase kOutOfRange[] = {
    // clang-format off
    {"year 4001",    4001,  1,  1},
    {"year -4001",  -4001,  1,  1},
    {"month 0",      2000,  0,  1},
    {"month 13",     2000, 13,  1},
    {"day 0",        2000,  1,  0},
    {"day -1",       2000,  1, -1},
    {"day 32",       2000,  1, 32},
    // clang-format on
};

TEST(DateStamp, LeavesStampUntouchedForYearMonthOrDayOutOfRange)
{
    for (const InvalidCase& c : kOutOfRange) {
        SCOPED_TRACE(c.name);
        DateStamp stamp;
        stamp.day = 123'456;
        stamp.ms = 789;
        EXPECT_EQ(stamp.SetFromFields(Date(c.year, c.month, c.day)), 1);
        EXPECT_EQ(stamp.day, 123'456);
        EXPECT_EQ(stamp.ms, 789);
    }
}

TEST(DateStamp, RangeChecksAcceptExactlyTheirBounds)
{
    EXPECT_EQ(DateStamp::IsBadYear(-4000), 0);
    EXPECT_EQ(DateStamp::IsBadYear(4000), 0);
    EXPECT_EQ(DateStamp::IsBadYear(-4001), 1);
    EXPECT_EQ(DateStamp::IsBadYear(4001), 1);
    EXPECT_EQ(DateStamp::IsBadMonth(1), 0);
    EXPECT_EQ(DateStamp::IsBadMonth(12), 0);
    EXPECT_EQ(DateStamp::IsBadMonth(0), 1);
    EXPECT_EQ(DateStamp::IsBadMonth(13), 1);
}

TEST(DateStamp, IsBadDayFollowsTheLeapFlagAndRejectsMonthsOutsideTheYear)
{
    EXPECT_EQ(DateStamp::IsBadDay(0, 2, 28), 0);
    EXPECT_EQ(DateStamp::IsBadDay(0, 2, 29), 1);
    EXPECT_EQ(DateStamp::IsBadDay(1, 2, 29), 0);
    EXPECT_EQ(DateStamp::IsBadDay(7, 2, 29), 0);
    EXPECT_EQ(DateStamp::IsBadDay(1, 2, 30), 1);
    EXPECT_EQ(DateStamp::IsBadDay(1, 12, 31), 0);
    EXPECT_EQ(DateStamp::IsBadDay(0, 0, 1), 1);
    EXPECT_EQ(DateStamp::IsBadDay(0, 13, 1), 1);
    EXPECT_EQ(DateStamp::IsBadDay(1, -5, 1), 1);
}

TEST(DateStamp, CombinesTimeFieldsIntoMsAndSplitsThemBack)
{
    DateFields fields = Date(2000, 1, 1);
    fields.hour = 12;
    fields.minute = 34;
    fields.second = 56;
    fields.millisecond = 789;
    DateStamp stamp;
    ASSERT_EQ(stamp.SetFromFields(fields), 0);
    EXPECT_EQ(stamp.ms, 45'296'789);
    EXPECT_EQ(stamp.day, 2'191'455);

    const DateFields time = stamp.TimeFields();
    EXPECT_EQ(time.year, 0);
    EXPECT_EQ(time.month, 0);
    EXPECT_EQ(time.day, 0);
    EXPECT_EQ(time.hour, 12);
    EXPECT_EQ(time.minute, 34);
    EXPECT_EQ(time.second, 56);
    EXPECT_EQ(time.millisecond, 789);
}

TEST(DateStamp, NeverCarriesTimeFieldsIntoTheDay)
{
    DateFields fields = Date(1970, 1, 1);
    fields.hour = 25;
    fields.millisecond = -1;
    DateStamp stamp;
    EXPECT_EQ(stamp.SetFromFields(fields), 0);
    EXPECT_EQ(stamp.day, 2'180'498);
    EXPECT_EQ(stamp.ms, 89'999'999);
}

TEST(DateStamp, TimeFieldsIgnoresTheDay)
{
    DateStamp stamp;
    stamp.day = 2'922'305;
    stamp.ms = 86'399'000;
    const DateFields time = stamp.TimeFields();
    EXPECT_EQ(time.hour, 23);
    EXPECT_EQ(time.minute, 59);
    EXPECT_EQ(time.second, 59);
    EXPECT_EQ(time.millisecond, 0);
    EXPECT_EQ(time.day, 0);
}

struct SecondsCase
{
    const char* name;
    int64_t seconds;
    int32_t day;
    int32_t ms;
};

const SecondsCase kSecondsCases[] = {
    // clang-format off
    {"unix epoch",              0,             2'180'498,          0},
    {"last second of day one",  86'399,        2'180'498, 86'399'000},
    {"second day",              86'400,        2'180'499,          0},
    {"2000-01-01 12:00:00",     946'728'000,   2'191'455, 43'200'000},
    {"2040-06-15 08:30:15",     2'223'361'815, 2'206'231, 30'615'000},
    {"last second before 1970", -1,            2'180'497, 86'399'000},
    {"1969-12-31 12:00:00",     -43'200,       2'180'497, 43'200'000},
    {"1969-12-31 00:00:00",     -86'400,       2'180'497,          0},
    {"1969-12-30 23:59:59",     -86'401,       2'180'496, 86'399'000},
    // clang-format on
};

TEST(DateStamp, SetFromSecondsSplitsLocalSecondsIntoDayAndTimeOfDay)
{
    for (const SecondsCase& c : kSecondsCases) {
        SCOPED_TRACE(c.name);
        DateStamp stamp;
        stamp.SetFromSeconds(c.seconds);
        EXPECT_EQ(stamp.day, c.day);
        EXPECT_EQ(stamp.ms, c.ms);
    }
}

TEST(DateStamp, DayOfWeekStaysWithinTheWeekForAnyDayNumber)
{
    struct Case
    {
        int32_t day;
        int16_t weekday;
    };
    const Case kCases[] = {
        // clang-format off
        {-1,          5},
        {-6,          0},
        {-7,          6},
        {INT32_MIN,   4},
        {INT32_MAX,   0},
        // clang-format on
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.day);
        DateStamp stamp;
        stamp.day = c.day;
        EXPECT_EQ(stamp.DayOfWeek(), c.weekday);
    }
}

// Walks every valid day by the standard library's own calendar, which counts from the other
// direction (day number to date), so agreement on every day proves the conversion, the leap
// rules and the weekday together.
TEST(DateStamp, AgreesWithStdChronoOnEveryDayFromMinus4000To4000)
{
    using namespace std::chrono;
    const sys_days origin = sys_days{year{-4000} / January / 1};
    for (int32_t n = 0; n <= kLastValidDay; ++n) {
        const sys_days moment = origin + days{n};
        const year_month_day date{moment};
        DateStamp stamp;
        const int16_t bad = stamp.SetFromFields(
            Date(int{date.year()}, int32_t(unsigned{date.month()}), int32_t(unsigned{date.day()})));
        const auto expectedWeekday = static_cast<int16_t>(weekday{moment}.c_encoding());
        if (bad != 0 || stamp.day != n || stamp.DayOfWeek() != expectedWeekday) {
            FAIL() << int{date.year()} << '-' << unsigned{date.month()} << '-'
                   << unsigned{date.day()} << " gave result " << bad << ", day " << stamp.day
                   << ", weekday " << stamp.DayOfWeek() << "; expected day " << n << ", weekday "
                   << expectedWeekday;
        }
    }
    EXPECT_EQ(year_month_day{origin + days{kLastValidDay}}, year{4000} / December / 31);
}

// SetFromFields is proven against the standard library above, so a date it takes back to the
// same day number is the one date of that day.
TEST(DateStamp, DateOfDayIsTheDateSetFromFieldsCountsToThatDayOnEveryDay)
{
    for (int32_t n = 0; n <= kLastValidDay; ++n) {
        const DateFields fields = DateOfDay(n);
        DateStamp stamp;
        if (stamp.SetFromFields(fields) != 0 || stamp.day != n || stamp.ms != 0) {
            FAIL() << "day " << n << " gave " << fields.year << '-' << fields.month << '-'
                   << fields.day;
        }
    }
    const DateFields epoch = DateOfDay(kUnixEpochDay);
    EXPECT_EQ((std::array{epoch.year, epoch.month, epoch.day}), (std::array{1970, 1, 1}));
}

TEST(DateStamp, RejectsTheDayAfterTheLastOfEveryMonthOfEveryYear)
{
    using namespace std::chrono;
    for (int32_t y = -4000; y <= 4000; ++y) {
        for (unsigned m = 1; m <= 12; ++m) {
            const unsigned lastDay = unsigned{year_month_day_last{year{y} / month{m} / last}.day()};
            DateStamp stamp;
            if (stamp.SetFromFields(Date(y, int32_t(m), int32_t(lastDay + 1))) != 1) {
                FAIL() << y << '-' << m << '-' << lastDay + 1 << " was accepted";
            }
        }
    }
}

} // namespace
