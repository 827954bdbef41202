// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

// A calendar date and time as the user typed it; also the on-file layout of an entry's date.
// Packed to 2 bytes so that it can sit at an even, not 4-aligned, offset inside an entry.
#pragma pack(push, 2)
struct DateFields
{
    int32_t year = 0;  // [-4000, 4000] when valid; astronomical numbering (year 0 exists)
    int32_t month = 0; // [1, 12]
    int32_t day = 0;   // [1, 31]
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int32_t millisecond = 0;
};
#pragma pack(pop)

static_assert(sizeof(DateFields) == 28);
static_assert(alignof(DateFields) == 2);
static_assert(offsetof(DateFields, year) == 0);
static_assert(offsetof(DateFields, day) == 8);
static_assert(offsetof(DateFields, millisecond) == 24);
