// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The desktop's login entry that starts Datelark with a book at every login,
// $XDG_CONFIG_HOME/autostart/datelark.desktop: one implementation for datelark-cli autostart
// and the window's Start at Login.

// The entry's path; "" when no home folder is known.
std::string AutostartEntryPath();

// Whether text can be written into a desktop entry: UTF-8 without control characters.
bool IsWritableInEntry(std::string_view text);

// Writes (or replaces, whole) the entry that starts program with book, an absolute name, in
// the book's folder as a start of the desktop, so that the day of the last check is the user's
// own. False with error ("what: why") when the entry cannot be written; entry is its path.
bool WriteAutostartEntry(const std::string& program, const std::string& book, std::string& entry,
                         std::string& error);

enum class AutostartRemoval
{
    Removed,
    NoEntry,
    Failed,
};
// Removes the entry; error says why it failed, entry is its path ("" when no home is known).
AutostartRemoval RemoveAutostartEntry(std::string& entry, std::string& error);

// Whether the entry there starts Datelark with book (an absolute name), as this version or an
// earlier one wrote it.
bool AutostartStartsBook(const std::string& book);
