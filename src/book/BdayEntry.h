// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calendar/DateFields.h"
#include "calendar/DateStamp.h"

#include <cstddef>
#include <cstdint>

inline constexpr int kNameSize = 20;   // 19 characters and the terminator
inline constexpr int kNotesSize = 256; // 255 characters and the terminator

// One slot of a book, byte for byte as it lies in a document. Text is Windows-1252 and may
// lack its terminator when read from a file: read it only through the field's width.
#pragma pack(push, 2)
struct BdayEntry
{
    int16_t inUse = 0;
    char firstName[kNameSize] = {};
    char lastName[kNameSize] = {};
    DateFields date;
    DateStamp stamp;
    uint16_t female = 1;
    uint16_t male = 0;
    uint16_t isCurrent = 1;
    uint16_t isHistorical = 0;
    uint16_t isAnniversary = 0;
    char notes[kNotesSize] = {}; // lines separated by CR LF
};
#pragma pack(pop)

static_assert(sizeof(BdayEntry) == 344);
static_assert(offsetof(BdayEntry, firstName) == 2);
static_assert(offsetof(BdayEntry, lastName) == 22);
static_assert(offsetof(BdayEntry, date) == 42);
static_assert(offsetof(BdayEntry, stamp) == 70);
static_assert(offsetof(BdayEntry, female) == 78);
static_assert(offsetof(BdayEntry, isCurrent) == 82);
static_assert(offsetof(BdayEntry, isAnniversary) == 86);
static_assert(offsetof(BdayEntry, notes) == 88);
