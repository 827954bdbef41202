// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/LifeTable.h"

#include <cstddef>
#include <cstdint>

inline constexpr int kLifeSourceSize = 256;

// The settings header of a book, byte for byte as it lies at offset 0 of a document.
struct BookSettings
{
    int16_t versionMajor = 1;
    int16_t versionMinor = 0;
    int16_t slotCount = 64;
    uint16_t notifyCurrent = 1;
    uint16_t notifyHistorical = 1;
    uint16_t notifyAnniversary = 1;
    uint16_t daysAhead = 1;
    uint16_t checkHour = 12;
    uint16_t checkMinute = 0;
    uint16_t notifyOnDay[7] = {0, 1, 1, 1, 1, 1, 0}; // indexed by weekday, 0 = Sunday
    LifeTable femaleLife;
    LifeTable maleLife;
    char lifeSource[kLifeSourceSize] = {};
};

static_assert(sizeof(BookSettings) == 376);
static_assert(offsetof(BookSettings, notifyCurrent) == 6);
static_assert(offsetof(BookSettings, daysAhead) == 12);
static_assert(offsetof(BookSettings, checkHour) == 14);
static_assert(offsetof(BookSettings, notifyOnDay) == 18);
static_assert(offsetof(BookSettings, femaleLife) == 32);
static_assert(offsetof(BookSettings, maleLife) == 76);
static_assert(offsetof(BookSettings, lifeSource) == 120);
