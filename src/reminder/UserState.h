// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// Where a person's reminder state lives. A start from a terminal keeps timer.txt in its working
// folder, as it always has; every start the desktop makes keeps it in one folder per person,
// so that one person has one last-check day however Datelark was started.

// The bare name of the last-check file.
inline constexpr const char* kLastCheckFileName = "timer.txt";

// $XDG_STATE_HOME/datelark, or ~/.local/state/datelark when that variable is unset or not an
// absolute name (as the base directory rules ask); "" when no home folder is known.
std::string UserStateFolder();

// The last-check file in the state folder, which is made (private to the person, 0700) when
// missing. A timer.txt that an earlier version kept in the home folder is taken over once,
// while the state folder holds none yet, and then removed: its day as it stands, but a day
// after today as 0, the "none known" that a day which has not come already means. "" with
// reason saying why when no home folder is known or the folder cannot be made.
std::string PrepareUserLastCheckFile(int32_t today, std::string& reason);

// The path of a last-check file the companion reads when it is given no day: timer.txt in the
// working folder when there is one, else the person's own; "" when neither exists.
std::string FindLastCheckFile();

// The day on a last-check file's first line, read as the C library reads a decimal number:
// blanks skipped, an optional sign, digits up to the first other character; 0 when there are
// none. A number beyond 32 bits is held at the nearest end of the range, which keeps its
// meaning of "long ago" or "far on".
int32_t LastCheckDayOfLine(const char* line);

// The day the named file holds on its first line (at most 31 characters), false when it is no
// plain file or holds no line.
bool ReadLastCheckDay(const std::string& path, int32_t& day);
