// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/BdayDoc.h"
#include "book/BdayEntry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The line under which the main list shows an entry: "%s, %s  (%s)" with the last name, the
// first name and the kind text, each name read no further than its field. Windows-1252.
std::string EntryLine(const BdayEntry& entry);
// The same line with the kind text in the person's language (Catalogue), as the window lists it;
// EntryLine stays the English that files keep.
std::string ShownEntryLine(const BdayEntry& entry);

// "Current", "Historical" or "Anniversary" (the last also for an entry with no kind word set).
const char* KindText(const BdayEntry& entry);

// The order of a sorted list box: case-insensitive over Windows-1252 letters, the same in every
// process locale. Negative, zero or positive like strcmp.
int CompareListText(std::string_view a, std::string_view b);

struct ListedEntry
{
    std::string line;
    int16_t slot = 0;
};

// The used slots of the book as the sorted main list shows them (ShownEntryLine), top to bottom. Lines that
// compare equal keep their slot order, as a sorted list box inserts them.
std::vector<ListedEntry> ListEntries(const BdayDoc& book);
