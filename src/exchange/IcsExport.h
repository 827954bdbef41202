#pragma once

#include "book/BdayDoc.h"

#include <cstdint>
#include <string>
#include <vector>

// One used slot as a yearly all-day event. Texts are UTF-8.
struct IcsEvent
{
    int16_t slot = 0;
    std::string uid; // the same for the same slot, names and date in every export
    // The first day of the series: a date that exists, in a year iCalendar can hold.
    int32_t startYear = 0;
    int32_t startMonth = 0;
    int32_t startDay = 0;
    // A 29 February recurs on the 60th day of each year: 29 February or, in a common year,
    // 1 March, as the reminder has it.
    bool onYearDay60 = false;
    std::string summary;         // "Ann Adams's birthday", "Ann Adams anniversary"
    std::string description;     // the true date, then the notes; lines end with LF
    int32_t alarmDaysAhead = -1; // -1: the book does not announce this kind
};

struct IcsPlan
{
    std::vector<IcsEvent> events;      // in slot order
    std::vector<int16_t> undatedSlots; // month and day make no date in any year
};

// The events of every listed slot of the book. The series of a date whose year lies outside
// 1..4000 starts in the first year from 1 on that has its day (year 4 for a 29 February); one
// that lacks its day in its own year (a 29 February of a common year) starts in the next year
// that has it. The description always gives the date as the book holds it.
IcsPlan PlanIcsEvents(const BdayDoc& book);
