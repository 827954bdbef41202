// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/BdayEntry.h"
#include "book/BookSettings.h"
#include "calendar/DateStamp.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string_view>

// The day number of a date that exists; a test fails on one that does not.
inline int32_t DayOf(int32_t year, int32_t month, int32_t day)
{
    DateStamp stamp;
    EXPECT_EQ(stamp.SetFromFields({year, month, day, 0, 0, 0, 0}), 0);
    return stamp.day;
}

// "YYYY-MM-DD" to its day number; "" is 0, the day of no pass at all.
inline int32_t Day(const char* text)
{
    if (*text == '\0') {
        return 0;
    }
    DateFields fields;
    if (std::sscanf(text, "%d-%d-%d", &fields.year, &fields.month, &fields.day) != 3) {
        ADD_FAILURE() << "bad date in table: " << text;
    }
    DateStamp stamp;
    EXPECT_EQ(stamp.SetFromFields(fields), 0) << text;
    return stamp.day;
}

// Weekdays from Sunday, a letter for an allowed day and '-' for one that is not.
inline void SetWeekdays(BookSettings& settings, const char* week)
{
    for (int w = 0; w < 7; ++w) {
        settings.notifyOnDay[w] = week[w] != '-' ? 1 : 0;
    }
}

// The names and the kind alone, for what reads no date, such as the list's lines. kind: 'C'
// current, 'H' historical, 'A' anniversary, '-' none, as in a slot no editor wrote. A woman, as
// a new entry starts.
inline BdayEntry MakeEntry(std::string_view first, std::string_view last, char kind = 'C')
{
    BdayEntry entry;
    SetFieldText(entry.firstName, first);
    SetFieldText(entry.lastName, last);
    entry.isCurrent = kind == 'C' ? 1 : 0;
    entry.isHistorical = kind == 'H' ? 1 : 0;
    entry.isAnniversary = kind == 'A' ? 1 : 0;
    return entry;
}

// The date and its day number; a date that does not exist, which some tests want, leaves the
// day number 0.
inline BdayEntry WithDate(BdayEntry entry, int32_t year, int32_t month, int32_t day)
{
    entry.date = {year, month, day, 0, 0, 0, 0};
    entry.stamp = {};
    entry.stamp.SetFromFields(entry.date);
    return entry;
}

// With a date, which must exist (WithDate makes an entry of one that does not).
inline BdayEntry MakeEntry(std::string_view first, std::string_view last, int32_t year,
                           int32_t month, int32_t day, char kind = 'C')
{
    BdayEntry entry = WithDate(MakeEntry(first, last, kind), year, month, day);
    DateStamp check;
    EXPECT_EQ(check.SetFromFields(entry.date), 0)
        << year << "-" << month << "-" << day << " is no date";
    return entry;
}

// A current person born on 17 May 1970, or on month/day that year.
inline BdayEntry Person(std::string_view first, std::string_view last, int32_t month = 5,
                        int32_t day = 17)
{
    return MakeEntry(first, last, 1970, month, day);
}

inline BdayEntry Male(BdayEntry entry)
{
    entry.female = 0;
    entry.male = 1;
    return entry;
}

inline BdayEntry WithNotes(BdayEntry entry, std::string_view notes)
{
    SetFieldText(entry.notes, notes);
    return entry;
}
