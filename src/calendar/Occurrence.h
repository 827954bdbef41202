// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The day number on which a yearly event of month and day falls in year. A 29 February in a
// year without one falls on 1 March, so such a birthday or anniversary still comes every year.
// False, with dayNumber untouched, when month and day make no date in any year or the year is
// outside the calendar.
bool OccurrenceDay(int32_t year, int32_t month, int32_t day, int32_t& dayNumber);
