// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/BdayDoc.h"
#include "calendar/DateStamp.h"
#include "text/Cp1252.h"

#include <string>

// A book with every one of its 64 slots used, a birthday in each, spread over the year.
inline BdayDoc FullBook()
{
    BdayDoc book;
    for (int16_t slot = 0; slot < kSlotCount; ++slot) {
        BdayEntry entry;
        SetFieldText(entry.firstName, "Firstname" + std::to_string(slot));
        SetFieldText(entry.lastName, "Lastname" + std::to_string(slot));
        entry.date = {1950 + slot, 1 + slot % 12, 1 + (slot * 7) % 28, 0, 0, 0, 0};
        entry.stamp.SetFromFields(entry.date);
        book.StoreEntry(slot, entry);
    }
    return book;
}
