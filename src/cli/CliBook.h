#pragma once

#include "book/BdayDoc.h"
#include "book/BookLock.h"

#include <string_view>

// Loads the book a command was given; when it cannot, says on stderr which file and why.
bool LoadBookOrReport(const char* path, BdayDoc& book);

// LoadBookOrReport, and a copy of the book's settings for the commands that decide by them.
bool LoadBookAndSettings(const char* path, BdayDoc& book, BookSettings& settings);

// Holds the book at path for a command that writes it, from before it is read until it is
// written: a Datelark window holding it with unsaved changes is never written over, nor is a
// book another command is writing. False, said on stderr in one line, when the book must not
// be written now.
bool HoldBookForWriting(const char* path, BookLock& lock);

// Writes text to stdout with every control character shown as '?': names come from files
// anyone may have written, and a tab, a line break or an escape sequence in one must not
// split a line or reach the terminal. text is Windows-1252; the output is UTF-8.
void PrintBookText(std::string_view text);

// Flushes stdout; false, reported on stderr, when any output was lost.
bool FinishOutput();
