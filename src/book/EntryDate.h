// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/BdayEntry.h"
#include "text/Catalogue.h"

#include <cstdint>
#include <optional>
#include <string_view>

// What the date stored in an entry is.
enum class DateKind
{
    Dated,    // a day, month and year of the calendar
    Yearless, // a day and month whose year nobody knows
    Invalid,  // a month, day or year no editor writes, or a day its month never has (30 February):
              // only a damaged book holds one
};

// A birthday without a year is stored in year 0, whose leap day lets a 29 February be one, with
// this value in the date's hour. The editor and every earlier version of the program write 0
// there, so no dated entry carries it, and a reader that knows nothing of it sees year 0.
inline constexpr int32_t kYearlessHour = -1;

// The notes an earlier import gave an entry whose card had no year, stored then in year 0.
inline constexpr std::string_view kYearUnknownNote = "Year unknown";

// Dated, Yearless (the marker, or year 0 with the notes an earlier import wrote) or Invalid: a
// year outside the calendar's -4000..4000, a month outside 1..12, or a day its month has in no
// year (30 February; a 29 February of a common year recurs on the leap day).
DateKind DateKindOf(const BdayEntry& entry);

// The entry's date as a day and month of an unknown year: year 0 and the marker, and the day
// number of that day in year 0. False, the entry untouched, when they make no date in a leap
// year.
bool SetYearlessDate(BdayEntry& entry, int32_t month, int32_t day);

// The age, or the years an anniversary marks, at the occurrence in year; none for a date
// without a year or an invalid one, and none for an occurrence before the date itself.
std::optional<int64_t> YearsMarkedIn(const BdayEntry& entry, int32_t year);

// What stands in place of the years where YearsMarkedIn gives none: "year unknown",
// "invalid date" or "before the date".
const char* NoYearsText(const BdayEntry& entry);

// The wording every view gives a date that is not a date.
inline constexpr const char* kInvalidDateText = Catalogue::Mark("invalid date");
