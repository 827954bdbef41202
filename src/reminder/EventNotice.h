// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/BdayDoc.h"
#include "book/BdayEntry.h"
#include "reminder/MissedEvents.h"

#include <cstdint>
#include <string>
#include <vector>

// What the desktop's notification says of an event, in Windows-1252 with every control
// character of the book shown as '?'.
struct EventNotice
{
    std::string summary; // one line: whose event, and when
    std::string body;    // the weekday and date, then the age or the years it marks
};

// "Ann Adams's birthday in 3 days" or "Wedding Brown & Lee anniversary tomorrow": the event of
// entry on eventDay as seen from today. The summary alone serves wherever one line must do.
EventNotice UpcomingNotice(const BdayEntry& entry, int32_t eventDay, int32_t today);

// "3 events while Datelark was closed", with one line for each event below it; a long list
// ends with how many more there are.
EventNotice MissedNotice(const std::vector<MissedEvent>& events);

// The summary of the book's next occurrence on or after today, as UpcomingNotice words it: of
// two on the same day, the one in the lower slot. "" for a book without a dated entry.
std::string NextEventSummary(const BdayDoc& book, int32_t today);
