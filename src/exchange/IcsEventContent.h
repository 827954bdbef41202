// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the events of one calendar object say, in a form that two writings of the same events
// agree on: servers re-write what they are given, ordering properties and folding lines their
// own way. Bookkeeping that changes on every writing (DTSTAMP, CREATED, LAST-MODIFIED,
// SEQUENCE) and X- properties do not count.
struct IcsEventContent
{
    std::string uid;                // of the first VEVENT; empty when there is none
    std::string summary;            // of the first VEVENT, unescaped
    std::string bookId;             // its X-DATELARK-BOOK: the book that published it
    std::vector<std::string> lines; // each property of the VEVENTs and what they hold, sorted

    bool SameEvents(const IcsEventContent& other) const { return lines == other.lines; }
};

// Reads an iCalendar text (CR LF or LF line ends, folded or not).
IcsEventContent ReadIcsEventContent(std::string_view text);
