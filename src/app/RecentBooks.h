// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The last books opened or saved, the latest first: at most four, each once, kept for the user
// between runs and shared by the programs running side by side.
class RecentBooks
{
public:
    static constexpr int kMost = 4;

    // The list as it is kept now.
    static std::vector<std::string> Names();
    // name, made absolute, goes to the top; the same document under another name leaves.
    static void Add(const std::string& name);
    static void Remove(const std::string& name);
    // The latest of the list that exists now, for a start of the desktop that names no book;
    // "" when none does. A book that is missing (on a disk not mounted, say) stays listed.
    static std::string LatestExisting();

    // The File menu's item for the book at index (0 for the latest): "&1 ~/books/family.dlk",
    // the home folder written as "~". Windows-1252.
    static std::string MenuText(int index, const std::string& name);
};
