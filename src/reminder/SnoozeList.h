// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/BdayEntry.h"

#include <cstdint>
#include <string>
#include <vector>

// The announcements the person asked to hear again the next day ("Remind me tomorrow"), kept
// in a file beside the last-check file so that they survive a restart. An entry is known by
// its slot and its list line, so that another person in that slot is not announced for it.
class SnoozeList
{
public:
    struct Snoozed
    {
        int32_t remindOn = 0; // the first day whose check announces it again
        int32_t eventDay = 0; // the day of the event it tells of; after it, it is dropped
        int16_t slot = 0;
        std::string line; // the entry's list line when it was snoozed (Windows-1252)
    };

    // The file beside lastCheckFile ("snoozed.txt"), read at once; a missing or unreadable
    // file is an empty list.
    explicit SnoozeList(const std::string& lastCheckFile);

    // The entry in slot, whose event falls on eventDay, comes again from tomorrow on.
    void Add(int16_t slot, const BdayEntry& entry, int32_t eventDay, int32_t today);
    // Whether today's check announces the entry in slot again: it was snoozed, tomorrow has
    // come and its event has not passed.
    bool IsDue(int16_t slot, const BdayEntry& entry, int32_t today) const;
    // Once announced again it is dropped, as is every one whose event day has passed.
    void Drop(int16_t slot, const BdayEntry& entry);
    void DropPast(int32_t today);

    const std::vector<Snoozed>& Entries() const { return m_entries; }
    const std::string& FileName() const { return m_fileName; }

private:
    void Read();
    void Write() const;

    std::string m_fileName;
    std::vector<Snoozed> m_entries;
};
