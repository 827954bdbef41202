// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// The program's string table. Texts are Windows-1252.

// The text of a string id, or nullptr when the table has none.
const char* FindString(int id);

// Copies the text of id into buffer (at most size - 1 characters, always terminated) and
// returns its length, as the system's string loading does; 0 and an empty buffer when the
// table has no such id.
int LoadString(int id, char* buffer, size_t size);
