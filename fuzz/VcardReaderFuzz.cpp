// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a vCard file, read and imported into a fresh book, and as the value of a date.

#include "book/BdayDoc.h"
#include "exchange/VcardImport.h"
#include "exchange/VcardReader.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ParseCardDate(bytes, bytes.substr(0, 4));
    std::vector<Vcard> cards;
    std::string error;
    if (!ReadVcards(bytes, cards, error)) {
        Require(cards.empty() && !error.empty());
        return 0;
    }
    Require(!cards.empty());
    BdayDoc book;
    const VcardImportReport report = ImportVcards(cards, book);
    Require(report.added <= kSlotCount && (report.added > 0) == (book.IsModified() != 0));
    return 0;
}
