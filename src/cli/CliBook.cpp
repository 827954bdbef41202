// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliBook.h"

#include "cli/CliOptions.h"

#include <cstdio>

bool LoadBookOrReport(const char* path, BdayDoc& book)
{
    if (book.Load(path) != 0) {
        return true;
    }
    std::fprintf(stderr, "%s: %s: %s\n", kProgramName, path, book.LastLoadError().c_str());
    return false;
}

bool LoadBookAndSettings(const char* path, BdayDoc& book, BookSettings& settings)
{
    if (!LoadBookOrReport(path, book)) {
        return false;
    }
    book.GetSettings(settings);
    return true;
}

bool HoldBookForWriting(const char* path, BookLock& lock)
{
    switch (lock.HoldExclusive(path)) {
    case BookLock::Result::HeldByWindow:
        std::fprintf(stderr,
                     "%s: %s: open in Datelark with unsaved changes; save or close it there, "
                     "then run this again\n",
                     kProgramName, path);
        return false;
    case BookLock::Result::HeldByWriter:
        std::fprintf(stderr, "%s: %s: another program is writing it; run this again\n",
                     kProgramName, path);
        return false;
    case BookLock::Result::Taken:
    case BookLock::Result::NoFile:
    case BookLock::Result::Failed: // reading it says what is wrong, if anything
        return true;
    }
    return true;
}
