// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the sample reminder book, examples/sample.dlk. Every person in it is made up.
//
//     datelark_make_sample OUTPUT.dlk

#include "book/BdayDoc.h"
#include "calendar/DateStamp.h"
#include "text/Cp1252.h"

#include <cstdio>

namespace {

enum class Kind
{
    Current,
    Historical,
    Anniversary,
};

struct SampleEntry
{
    const char* first; // UTF-8 here, Windows-1252 in the book
    const char* last;
    int32_t year;
    int32_t month;
    int32_t day;
    bool female;
    Kind kind;
    const char* notes; // lines separated by CR LF, as the editor keeps them
};

const SampleEntry kEntries[] = {
    // clang-format off
    {"Marguerite", "Oakhurst",        1948,  3, 14, true,  Kind::Current,
     "Prefers a phone call before noon.\r\nAllergic to lilies."},
    {"Tobias",     "Wrenfield",       1979, 11,  2, false, Kind::Current,
     "Collects old train timetables."},
    {"Renée",      "Lacombe-Duval",   1991,  7, 23, true,  Kind::Current,
     "Gift idea: a cookbook from Lyon.\r\nSend the card by 15 July."},
    {"Priya",      "Ashgrove",        1988,  2, 29, true,  Kind::Current,
     "Leap-day birthday: in other years Datelark counts 1 March."},
    {"Oswin",      "Halloran",        2003,  9,  9, false, Kind::Current,  ""},
    {"Isolde",     "Brannock",        1612,  5, 18, true,  Kind::Historical,
     "Founded the lending library of Tessel Harbour."},
    {"Wedding",    "Fenwick & Moreau", 2009,  6, 20, true,  Kind::Anniversary,
     "Dinner at the harbour restaurant.\r\nBook a table two weeks ahead."},
    {"Caspar",     "Lindqvist",       1965, 12, 31, false, Kind::Current,
     "New Year's Eve: call early, he goes out."},
    {"Ingrid",     "Søholm",          1955,  4,  2, true,  Kind::Current,  ""},
    {"Aurelian",   "Vossberg",        1807, 10,  7, false, Kind::Historical,
     "Clockmaker; built the tower clock in Marrow Green."},
    {"Nadia",      "Farrow",          1999,  1,  1, true,  Kind::Current,
     "Loves crosswords.\r\nLast year: a fountain pen."},
    {"Moving Day", "Ashgrove",        2015,  8, 15, true,  Kind::Anniversary,
     "The keys to the house on Quarry Lane."},
    // clang-format on
};

bool SetText(char* field, size_t width, const char* utf8)
{
    std::string text;
    if (!Utf8ToCp1252(utf8, text) || text.size() >= width) {
        std::fprintf(stderr, "datelark_make_sample: does not fit: %s\n", utf8);
        return false;
    }
    SetFieldText(field, width, text);
    return true;
}

bool MakeEntry(const SampleEntry& sample, BdayEntry& entry)
{
    entry.date.year = sample.year;
    entry.date.month = sample.month;
    entry.date.day = sample.day;
    if (entry.stamp.SetFromFields(entry.date) != 0) {
        std::fprintf(stderr, "datelark_make_sample: bad date of %s\n", sample.first);
        return false;
    }
    entry.female = sample.female ? 1 : 0;
    entry.male = sample.female ? 0 : 1;
    entry.isCurrent = sample.kind == Kind::Current;
    entry.isHistorical = sample.kind == Kind::Historical;
    entry.isAnniversary = sample.kind == Kind::Anniversary;
    return SetText(entry.firstName, sizeof entry.firstName, sample.first) &&
           SetText(entry.lastName, sizeof entry.lastName, sample.last) &&
           SetText(entry.notes, sizeof entry.notes, sample.notes);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "Usage: datelark_make_sample OUTPUT.dlk\n");
        return 2;
    }
    BdayDoc book;
    for (const SampleEntry& sample : kEntries) {
        BdayEntry entry;
        int16_t slot = 0;
        if (!MakeEntry(sample, entry) || book.FindFreeSlot(slot) == 0 ||
            book.StoreEntry(slot, entry) == 0) {
            return 1;
        }
    }
    if (book.Save(argv[1]) == 0) {
        std::fprintf(stderr, "datelark_make_sample: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
