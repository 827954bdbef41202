// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/BdayEntry.h"
#include "book/BookSettings.h"

#include <cstdint>

// Why a pass announces an entry or leaves it alone, in the order the tests are made.
enum class DueVerdict
{
    InvalidDate,      // month and day make no date this year or the next
    AlreadyAnnounced, // the last pass ran on a day of this window
    OutsideWindow,    // today lies before the window or after the event
    KindFiltered,     // the settings do not announce this kind of entry
    Due,
};

struct DueDecision
{
    DueVerdict verdict = DueVerdict::InvalidDate;
    int32_t eventDay = 0;    // the next occurrence on or after today; 0 for an invalid date
    int32_t windowStart = 0; // first day of the closed window [windowStart, eventDay]
};

// The day of the yearly event of month and day that comes next on or after today, tried in
// year and then in year + 1. A 29 February falls on 1 March in a year without one. False when
// neither year has such a day.
bool NextOccurrenceDay(int32_t year, int32_t month, int32_t day, int32_t today, int32_t& eventDay);

// The day the notification window of an event opens: daysAhead before it, moved back to the
// nearest allowed weekday at most seven days earlier; unmoved when no weekday is allowed.
int32_t WindowStartDay(int32_t eventDay, const BookSettings& settings);

// Whether a second reminder on the event's own day announces the entry once more: today is its
// day, a pass earlier in its window announced it already, and its kind is announced.
bool IsSecondReminderDue(const DueDecision& decision, const BdayEntry& entry,
                         const BookSettings& settings, int32_t today);

// Whether the kind of the entry is one the settings announce.
bool IsKindAnnounced(const BdayEntry& entry, const BookSettings& settings);

// The last check as a pass may count on it: a day later than today cannot have had a pass (the
// clock ran ahead and was put right), so it counts as none, as a missing file does. Otherwise
// the events of the days up to it would never be announced.
int32_t KnownLastCheck(int32_t lastCheck, int32_t today);

// Whether a pass run today announces the entry. year is the current local calendar year, today
// the day number of today and lastCheck the day of the last recorded pass (0 for none, as is
// a day after today). The year of the entry's date plays no part.
DueDecision DecideDue(const BdayEntry& entry, const BookSettings& settings, int32_t year,
                      int32_t today, int32_t lastCheck);
