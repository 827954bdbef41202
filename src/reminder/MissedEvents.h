// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/BdayDoc.h"
#include "book/BdayEntry.h"
#include "book/BookSettings.h"
#include "book/EntryKind.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One occurrence the daily pass never announced: every day of its window fell while no pass
// ran, because the program was closed.
struct MissedEvent
{
    int32_t eventDay = 0; // the day the event fell on
    int16_t slot = 0;
    std::string firstName; // Windows-1252, read no further than the field
    std::string lastName;
    EntryKind kind = EntryKind::Current;
    // The age or the years of the anniversary that this occurrence marked; none for a date
    // without a year or an invalid one, or before the date itself, which noYears then words.
    std::optional<int64_t> years;
    const char* noYears = "";
};

// However long the program was closed, only the occurrences of this many calendar years, the
// latest of the gap, are listed: a last-check day from long ago would otherwise repeat every
// birthday once for each year since.
inline constexpr int32_t kMissedYearsMost = 10;

// Adds to out the occurrences of one entry that fell after lastCheck and before today and whose
// window opened after lastCheck, so that no pass ran inside it; at most one a year, by the
// pass's own occurrence and window rules, and only for a kind the settings announce.
void AddMissedOccurrences(const BdayEntry& entry, int16_t slot, const BookSettings& settings,
                          int32_t lastCheck, int32_t today, std::vector<MissedEvent>& out);

// The missed occurrences of every used slot, sorted by day and then by slot. lastCheck is the
// day of the last recorded pass before today's; 0 or less (first run, or after a reset) means
// nothing is known and gives an empty list.
std::vector<MissedEvent> FindMissedEvents(const BdayDoc& book, const BookSettings& settings,
                                          int32_t lastCheck, int32_t today);

// How a missed event's line writes its day.
enum class MissedDate
{
    Written, // "Tuesday, December 15, 2026", as the statistics write a date: the window, the desktop
    Iso,     // "Tue 2026-12-15": the command-line companion, for programs that read it
};

// "Tuesday, December 15, 2026  Ann Adams  birthday, 44 years": the line under which the window
// shows an event; the command-line companion parts its fields with a tab as separator and writes
// the day as "Tue 2026-12-15". Windows-1252, every control character shown as '?'.
std::string MissedLine(const MissedEvent& event, std::string_view separator = "  ",
                       MissedDate date = MissedDate::Written);
