// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/BdayDoc.h"
#include "exchange/VcardReader.h"

#include <string>
#include <string_view>
#include <vector>

// One line of an import's report: a birthday or anniversary of a card, or a card taken as a
// whole, and what became of it. Texts are UTF-8 and may hold any character the card held, so
// whoever shows them decides how control characters look.
struct VcardImportLine
{
    bool added = false;
    int slot = -1;    // the slot the entry went into; -1 when it was skipped
    std::string name; // as stored when added; as the card gives it otherwise
    std::string what; // the event and its date, or why it was skipped
};

// What an import as a whole comes to, for a caller that ends with a status.
enum class VcardImportVerdict
{
    AllTaken,    // every date is in the book now, added or found there already
    AlreadyHeld, // nothing was added: the book holds every date the cards could give, as after
                 // an earlier import of the same file; the others cannot be imported at all
    Partly,      // some dates could not be imported; any others were added
    NoRoom,      // the book had no free slot to begin with and no date found one
};

struct VcardImportReport
{
    std::vector<VcardImportLine> lines; // in the order of the cards
    int added = 0;
    int notImported = 0;      // dates that are not in the book: bad, nameless or without room
    int noRoom = 0;           // of those, the ones the full book turned away
    int alreadyHeld = 0;      // dates left out as the book holds them already
    bool startedFull = false; // the book had no free slot before the import

    VcardImportVerdict Verdict() const;
};

// Adds the birthday and the anniversary of each card to the book as the entry editor would
// store them: each into the lowest free slot, the names in Windows-1252 (a letter it lacks
// transliterated, a name with one that has no transliteration turned away) cut to the book's
// 19 characters, an entry with the same names, date and kind as one the book holds left out, and
// the rest turned away once all 64 slots are used. Entries already in the book are never
// touched, so the book is modified exactly when report.added > 0.
VcardImportReport ImportVcards(const std::vector<Vcard>& cards, BdayDoc& book);

// ReadVcards, then ImportVcards. False, with error saying why and the book untouched, when the
// bytes are no vCard file at all.
bool ImportVcardBytes(std::string_view bytes, BdayDoc& book, VcardImportReport& report,
                      std::string& error);
