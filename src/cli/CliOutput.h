// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Writes text to stdout with every control character shown as '?': names come from files
// anyone may have written, and a tab, a line break or an escape sequence in one must not
// split a line or reach the terminal. text is Windows-1252; the output is UTF-8.
void PrintBookText(std::string_view text);

// Flushes stdout; false, reported on stderr, when any output was lost.
bool FinishOutput();
