// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/Occurrence.h"

#include "calendar/DateStamp.h"

bool OccurrenceDay(int32_t year, int32_t month, int32_t day, int32_t& dayNumber)
{
    DateStamp stamp;
    if (stamp.SetFromFields(DateFields{year, month, day, 0, 0, 0, 0}) == 0) {
        dayNumber = stamp.day;
        return true;
    }
    if (month == 2 && day == 29 && stamp.SetFromFields(DateFields{year, 3, 1, 0, 0, 0, 0}) == 0) {
        dayNumber = stamp.day;
        return true;
    }
    return false;
}
