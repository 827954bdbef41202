// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a book with all 64 slots used, for the whole-process benchmarks.
#include "book/BdayDoc.h"
#include "calendar/DateStamp.h"
#include "text/Cp1252.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_make_full_book OUT.dlk\n");
        return 2;
    }
    BdayDoc book;
    for (int16_t slot = 0; slot < kSlotCount; ++slot) {
        BdayEntry entry;
        const std::string first = "Person" + std::to_string(slot);
        const std::string last = "Family" + std::to_string((slot * 37) % 64);
        SetFieldText(entry.firstName, first);
        SetFieldText(entry.lastName, last);
        entry.date = DateFields{1900 + slot, 1 + slot % 12, 1 + (slot * 7) % 28, 0, 0, 0, 0};
        entry.stamp.SetFromFields(entry.date);
        entry.isCurrent = static_cast<uint16_t>(slot % 3 == 0);
        entry.isHistorical = static_cast<uint16_t>(slot % 3 == 1);
        entry.isAnniversary = static_cast<uint16_t>(slot % 3 == 2);
        book.StoreEntry(slot, entry);
    }
    return book.Save(argv[1]) != 0 ? 0 : 1;
}
