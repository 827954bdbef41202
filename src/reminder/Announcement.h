// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/BdayEntry.h"
#include "reminder/EventNotice.h"

#include <cstdint>

// One announcement as the engine hands it to its host, ready to show: the entry, the day of its
// event, the today of the pass, and what the desktop's notification says of it.
struct Announcement
{
    // The entry as the pass found it; an announcement closed with OK leaves the user's edits
    // here, and the engine stores them.
    BdayEntry entry;
    int32_t eventDay = 0;
    int32_t today = 0;
    EventNotice notice;
    // The event is still to come, so "Remind me tomorrow" has a tomorrow to remind on.
    bool canSnooze = false;
};
