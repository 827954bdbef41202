// SPDX-License-Identifier: GPL-3.0-or-later
#include "reminder/DueCheck.h"

#include "calendar/DateStamp.h"
#include "calendar/Occurrence.h"

namespace {

constexpr int32_t kMostShiftDays = 7; // eight days examined, so every weekday is met once

} // namespace

bool NextOccurrenceDay(int32_t year, int32_t month, int32_t day, int32_t today, int32_t& eventDay)
{
    int32_t thisYear = 0;
    if (OccurrenceDay(year, month, day, thisYear) && thisYear >= today) {
        eventDay = thisYear;
        return true;
    }
    return OccurrenceDay(year + 1, month, day, eventDay);
}

int32_t WindowStartDay(int32_t eventDay, const BookSettings& settings)
{
    const int32_t earliest = eventDay - int32_t{settings.daysAhead}; // daysAhead in [0, 65'535]
    for (int32_t back = 0; back <= kMostShiftDays; ++back) {
        DateStamp candidate;
        candidate.day = earliest - back;
        if (settings.notifyOnDay[candidate.DayOfWeek()] != 0) {
            return candidate.day;
        }
    }
    return earliest;
}

bool IsKindAnnounced(const BdayEntry& entry, const BookSettings& settings)
{
    return (entry.isCurrent != 0 && settings.notifyCurrent != 0) ||
           (entry.isHistorical != 0 && settings.notifyHistorical != 0) ||
           (entry.isAnniversary != 0 && settings.notifyAnniversary != 0);
}

int32_t KnownLastCheck(int32_t lastCheck, int32_t today)
{
    return lastCheck > today ? 0 : lastCheck;
}

bool IsSecondReminderDue(const DueDecision& decision, const BdayEntry& entry,
                         const BookSettings& settings, int32_t today)
{
    return decision.verdict == DueVerdict::AlreadyAnnounced && decision.eventDay == today &&
           decision.windowStart < today && IsKindAnnounced(entry, settings);
}

DueDecision DecideDue(const BdayEntry& entry, const BookSettings& settings, int32_t year,
                      int32_t today, int32_t lastCheck)
{
    lastCheck = KnownLastCheck(lastCheck, today);
    DueDecision decision;
    if (!NextOccurrenceDay(year, entry.date.month, entry.date.day, today, decision.eventDay)) {
        return decision;
    }
    decision.windowStart = WindowStartDay(decision.eventDay, settings);
    // Every pass inside a window finds the one before it there too, so no list of what was
    // announced is needed.
    if (decision.windowStart <= lastCheck && lastCheck <= decision.eventDay) {
        decision.verdict = DueVerdict::AlreadyAnnounced;
    } else if (today < decision.windowStart || today > decision.eventDay) {
        decision.verdict = DueVerdict::OutsideWindow;
    } else if (!IsKindAnnounced(entry, settings)) {
        decision.verdict = DueVerdict::KindFiltered;
    } else {
        decision.verdict = DueVerdict::Due;
    }
    return decision;
}
