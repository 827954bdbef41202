// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// String-table ids under which the calendar's names are shown.
inline constexpr int kMonthNameFirstId = 1000;   // January .. December: 1000..1011
inline constexpr int kWeekdayNameFirstId = 1100; // Sunday .. Saturday: 1100..1106
inline constexpr int kSignNameFirstId = 1200;    // Aquarius .. Capricorn: 1200..1211

inline constexpr int MonthNameId(int32_t month)
{
    return kMonthNameFirstId + int(month) - 1;
}
inline constexpr int WeekdayNameId(int32_t weekday)
{
    return kWeekdayNameFirstId + int(weekday);
}
inline constexpr int SignNameId(int32_t sign)
{
    return kSignNameFirstId + int(sign);
}
