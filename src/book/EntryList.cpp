// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/EntryList.h"

#include "book/EntryKind.h"
#include "text/Catalogue.h"
#include "text/Cp1252.h"

#include <algorithm>
#include <string_view>

namespace {

// Lower case of a Windows-1252 letter by the code page's own pairs, never by the process
// locale, so the list has one order everywhere. 0xD7 is the multiplication sign, not a letter.
unsigned char FoldCase(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return static_cast<unsigned char>(c + 0x20);
    }
    switch (c) {
    case 0x8A: // S caron
    case 0x8C: // OE ligature
    case 0x8E: // Z caron
        return static_cast<unsigned char>(c + 0x10);
    case 0x9F: // Y diaeresis
        return 0xFF;
    default:
        return c;
    }
}

} // namespace

const char* KindText(const BdayEntry& entry)
{
    switch (KindOf(entry)) {
    case EntryKind::Current:
        return Catalogue::Mark("Current");
    case EntryKind::Historical:
        return Catalogue::Mark("Historical");
    default:
        return Catalogue::Mark("Anniversary");
    }
}

namespace {

std::string LineWithKind(const BdayEntry& entry, std::string_view kind)
{
    const std::string_view last = FieldText(entry.lastName);
    const std::string_view first = FieldText(entry.firstName);
    std::string line;
    line.reserve(last.size() + first.size() + kind.size() + 5);
    line.append(last).append(", ").append(first).append("  (").append(kind).append(")");
    return line;
}

} // namespace

std::string EntryLine(const BdayEntry& entry)
{
    return LineWithKind(entry, KindText(entry));
}

std::string ShownEntryLine(const BdayEntry& entry)
{
    return LineWithKind(entry, Catalogue::Tr(KindText(entry)));
}

int CompareListText(std::string_view a, std::string_view b)
{
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const int x = FoldCase(static_cast<unsigned char>(a[i]));
        const int y = FoldCase(static_cast<unsigned char>(b[i]));
        if (x != y) {
            return x - y;
        }
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

std::vector<ListedEntry> ListEntries(const BdayDoc& book)
{
    std::vector<ListedEntry> list;
    BdayEntry entry;
    int16_t slot = 0;
    for (int16_t found = book.GetEntry(EntryQuery::First, slot, entry); found != 0;
         found = book.GetEntry(EntryQuery::Next, slot, entry)) {
        ListedEntry item{ShownEntryLine(entry), slot};
        // After every line that compares equal, as a sorted list box places a new string.
        const auto place = std::upper_bound(list.begin(), list.end(), item,
                                            [](const ListedEntry& x, const ListedEntry& y) {
                                                return CompareListText(x.line, y.line) < 0;
                                            });
        list.insert(place, std::move(item));
    }
    return list;
}
