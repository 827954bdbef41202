// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/BdayDoc.h"
#include "book/BookLock.h"

// Loads the book a command was given; when it cannot, says on stderr which file and why.
bool LoadBookOrReport(const char* path, BdayDoc& book);

// LoadBookOrReport, and a copy of the book's settings for the commands that decide by them.
bool LoadBookAndSettings(const char* path, BdayDoc& book, BookSettings& settings);

// Holds the book at path for a command that writes it, from before it is read until it is
// written: a Datelark window holding it with unsaved changes is never written over, nor is a
// book another command is writing. False, said on stderr in one line, when the book must not
// be written now.
bool HoldBookForWriting(const char* path, BookLock& lock);
