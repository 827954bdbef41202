// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What the events of one calendar object say, in a form that two writings of the same events
// agree on: servers re-write what they are given, ordering properties and folding lines their
// own way. Bookkeeping that changes on every writing (DTSTAMP, CREATED, LAST-MODIFIED,
// SEQUENCE) and X- properties do not count.
struct IcsEventContent
{
    std::string uid;     // of the first VEVENT; empty when there is none
    std::string summary; // of the first VEVENT, unescaped
    std::string bookId;  // its X-DATELARK-BOOK: the book that published it
    // Every component once for each path of names that leads to it, each with its properties
    // sorted, the paths in the order of their names: what the events hold, whatever order
    // they were written in. Each name and property is written once, so an object of n bytes
    // takes no more than a few times n, however deeply it nests.
    std::string canonical;
    // Why the events were not read whole (an object larger or nested deeper than any calendar
    // program writes); empty when they were. The UID and summary are read all the same.
    std::string problem;

    bool SameEvents(const IcsEventContent& other) const
    {
        return problem.empty() && other.problem.empty() && canonical == other.canonical;
    }
};

// Past these an object is not compared: what a server sends is read in time and memory in
// proportion to its size, but no event of ours comes near them.
constexpr size_t kLargestComparedObject = size_t{1} << 20;
constexpr size_t kDeepestComparedNesting = 32; // components open within a VEVENT, it included

// Reads an iCalendar text (CR LF or LF line ends, folded or not).
IcsEventContent ReadIcsEventContent(std::string_view text);
