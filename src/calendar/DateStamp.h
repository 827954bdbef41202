// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calendar/DateFields.h"

#include <cstddef>
#include <cstdint>

// A day number and a time of day: the form in which dates are compared and stored.
// Day 0 is 1 January -4000 of the proleptic Gregorian calendar; 1 January 1970 is 2'180'498.
#pragma pack(push, 2)
class DateStamp
{
public:
    int32_t day = 0; // [0, 2'922'305] for valid dates
    int32_t ms = 0;  // milliseconds since midnight

    // Day number of a calendar date, counted from 1 January -4000 (day 0).
    // Returns 0 when the date is valid, 1 when it is not; a rejected year, month or day of
    // month above 31 leaves the stamp untouched. The time fields are combined into ms
    // without any range test.
    int16_t SetFromFields(const DateFields& fields);

    // The range checks do not use the stamp; they are members so callers reach them through one.
    static int16_t IsBadYear(int32_t year);
    static int16_t IsBadMonth(int32_t month);
    // leap nonzero selects the leap-year month lengths; month must lie in [1, 12].
    static int16_t IsBadDay(int16_t leap, int32_t month, int32_t day);

    // Seconds since 1970-01-01 00:00 of the local clock; 64 bits so dates after 2038 stay right.
    // A count before 1970 gives the day it falls on and the time of day within it.
    void SetFromSeconds(int64_t seconds);

    // The current local date and time of day in whole seconds, from the installed Clock.
    void SetNow();

    // 0 = Sunday .. 6 = Saturday; day 0 is a Saturday.
    int16_t DayOfWeek() const;

    // ms split into hour, minute, second and millisecond; year, month and day are 0.
    DateFields TimeFields() const;
};
#pragma pack(pop)

static_assert(sizeof(DateStamp) == 8);
static_assert(alignof(DateStamp) == 2);
static_assert(offsetof(DateStamp, day) == 0);
static_assert(offsetof(DateStamp, ms) == 4);

inline constexpr int32_t kUnixEpochDay = 2'180'498;
inline constexpr int32_t kLastValidDay = 2'922'305;

// The calendar date of a day number in [0, kLastValidDay], the inverse of SetFromFields; the
// time fields are 0.
DateFields DateOfDay(int32_t dayNumber);
