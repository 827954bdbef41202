// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// A text read as a decimal number, as the runtime's conversion reads it: leading blanks and one
// sign are accepted, the digits run to the first other character, and a text without leading
// digits gives 0. Values beyond 32 bits are held at the nearest end of the range.
int32_t DecimalValue(const char* text);

// Whether a text holds nothing but blanks: an empty year field means the year is not known.
bool IsBlankText(const char* text);
