// SPDX-License-Identifier: GPL-3.0-or-later
#include "reminder/SnoozeList.h"

#include "book/EntryList.h"
#include "book/SafeFile.h"
#include "text/Cp1252.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace {

constexpr const char* kSnoozeFileName = "snoozed.txt";
constexpr int16_t kSlots = 64;

std::string Beside(const std::string& file)
{
    const size_t cut = file.rfind('/');
    return cut == std::string::npos ? kSnoozeFileName : file.substr(0, cut + 1) + kSnoozeFileName;
}

// The list line, with every control character shown as '?' so that it stays on its line.
std::string KeyOf(const BdayEntry& entry)
{
    return MaskControls(EntryLine(entry));
}

} // namespace

SnoozeList::SnoozeList(const std::string& lastCheckFile) : m_fileName(Beside(lastCheckFile))
{
    Read();
}

void SnoozeList::Read()
{
    // One line each: the day it comes again, the event's day, the slot, a tab, the list line.
    std::ifstream file(m_fileName);
    for (std::string text; std::getline(file, text);) {
        long remindOn = 0;
        long eventDay = 0;
        int slot = -1;
        int used = 0;
        if (std::sscanf(text.c_str(), "%ld %ld %d\t%n", &remindOn, &eventDay, &slot, &used) != 3 ||
            used == 0 || slot < 0 || slot >= kSlots) {
            continue; // a damaged line costs that reminder only
        }
        m_entries.push_back({static_cast<int32_t>(remindOn), static_cast<int32_t>(eventDay),
                             static_cast<int16_t>(slot), text.substr(static_cast<size_t>(used))});
    }
}

void SnoozeList::Write() const
{
    if (m_entries.empty()) {
        unlink(m_fileName.c_str());
        return;
    }
    std::string text;
    for (const Snoozed& snoozed : m_entries) {
        char numbers[64];
        std::snprintf(numbers, sizeof numbers, "%ld %ld %d\t", long{snoozed.remindOn},
                      long{snoozed.eventDay}, int{snoozed.slot});
        text += numbers + snoozed.line + '\n';
    }
    // A reminder that cannot be kept is lost with no word; it is one more day of notice.
    SafeFileError error;
    ReplaceFileSafely(m_fileName, text, error, 0600);
}

void SnoozeList::Add(int16_t slot, const BdayEntry& entry, int32_t eventDay, int32_t today)
{
    const std::string line = KeyOf(entry);
    std::erase_if(m_entries,
                  [&](const Snoozed& kept) { return kept.slot == slot && kept.line == line; });
    m_entries.push_back({today + 1, eventDay, slot, line});
    Write();
}

bool SnoozeList::IsDue(int16_t slot, const BdayEntry& entry, int32_t today) const
{
    // Most passes have nothing snoozed: they make no list line for it.
    if (m_entries.empty()) {
        return false;
    }
    const std::string line = KeyOf(entry);
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Snoozed& snoozed) {
        return snoozed.slot == slot && snoozed.line == line && snoozed.remindOn <= today &&
               today <= snoozed.eventDay;
    });
}

void SnoozeList::Drop(int16_t slot, const BdayEntry& entry)
{
    if (m_entries.empty()) {
        return;
    }
    const std::string line = KeyOf(entry);
    if (std::erase_if(m_entries, [&](const Snoozed& kept) {
            return kept.slot == slot && kept.line == line;
        }) > 0) {
        Write();
    }
}

void SnoozeList::DropPast(int32_t today)
{
    if (std::erase_if(m_entries, [today](const Snoozed& kept) { return kept.eventDay < today; }) >
        0) {
        Write();
    }
}
