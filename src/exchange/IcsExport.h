// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/BdayDoc.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// When an event's alarm comes, from the start of the event's day: the book's check time on the
// first day of the reminder's notice.
struct IcsAlarm
{
    bool beforeStart = true; // false: on the event's own day, at or after its start
    uint32_t days = 0;
    uint32_t hours = 0;   // [0, 23]
    uint32_t minutes = 0; // [0, 59]
};

// The alarm of a notice of daysAhead days and a daily check at checkHour:checkMinute: two days
// at 12:00 is one day and twelve hours before the start. A calendar cannot move an alarm back
// to an allowed weekday, as the reminder moves its window, so the weekdays play no part. A
// check time past the end of a day, which only a damaged book holds, counts as midnight.
IcsAlarm AlarmAtCheckTime(uint16_t daysAhead, uint16_t checkHour, uint16_t checkMinute);

// One used slot as a yearly all-day event. Texts are UTF-8.
struct IcsEvent
{
    int16_t slot = 0;
    std::string uid; // the same for the same book, slot, names and date in every export
    // The book's own id, written into the event as X-DATELARK-BOOK so that a publish knows the
    // events it wrote for this book in a calendar others write to as well; empty for none.
    std::string bookId;
    // The UID the event had before books had ids: what a publish of an older version left.
    std::string uidWithoutBook;
    // The first day of the series: a date that exists, in a year iCalendar can hold.
    int32_t startYear = 0;
    int32_t startMonth = 0;
    int32_t startDay = 0;
    // A 29 February recurs on the 60th day of each year: 29 February or, in a common year,
    // 1 March, as the reminder has it.
    bool onYearDay60 = false;
    std::string summary;           // "Ann Adams's birthday", "Ann Adams anniversary"
    std::string description;       // the true date, then the notes; lines end with LF
    std::optional<IcsAlarm> alarm; // none when the book does not announce this kind
};

struct IcsPlan
{
    std::vector<IcsEvent> events;      // in slot order
    std::vector<int16_t> undatedSlots; // month and day make no date in any year
};

// The events of every listed slot of the book. The series of a date whose year lies outside
// 1..4000 starts in the first year from 1 on that has its day (year 4 for a 29 February); one
// that lacks its day in its own year (a 29 February of a common year) starts in the next year
// that has it. A birthday or anniversary without a year starts with its next occurrence from
// today on the installed clock. The description always gives the date as the book holds it. A
// bookId goes into every event and its UID, so that two books holding the same entry never share
// an event.
IcsPlan PlanIcsEvents(const BdayDoc& book, const std::string& bookId = {});
