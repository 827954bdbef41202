// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr size_t kConfNumberSize = 10;  // nine characters and the terminator
inline constexpr size_t kConfSourceSize = 256; // 255 characters and the terminator

// What the configuration dialog shows and returns: one field straight after the other, in the
// order the dialog creates the controls that exchange them. Check states are 1 (on) or 0;
// texts are terminated and as wide as their edit's buffer. The main dialog owns the one
// record and fills it before every run.
struct TConfTransferBuffer
{
    uint16_t notifyCurrent = 0;
    uint16_t notifyHistorical = 0;
    uint16_t notifyAnniversary = 0;
    char daysAhead[kConfNumberSize] = {};
    char checkHour[kConfNumberSize] = {};
    char checkMinute[kConfNumberSize] = {};
    uint16_t notifyOnDay[7] = {};              // Sunday first
    char femaleLife[11][kConfNumberSize] = {}; // ages 0, 10, .., 100
    char maleLife[11][kConfNumberSize] = {};
    char lifeSource[kConfSourceSize] = {};
};

static_assert(offsetof(TConfTransferBuffer, daysAhead) == 6);
static_assert(offsetof(TConfTransferBuffer, notifyOnDay) == 36);
static_assert(offsetof(TConfTransferBuffer, femaleLife) == 50);
static_assert(offsetof(TConfTransferBuffer, maleLife) == 160);
static_assert(offsetof(TConfTransferBuffer, lifeSource) == 270);
static_assert(sizeof(TConfTransferBuffer) == 526);
