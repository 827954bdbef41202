// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// A picture in the 16 standard colours: each row is a string of hexadecimal digits, one per
// pixel, each an index into kStandardColours.
struct IconImage
{
    int width;
    int height;
    const char* const* rows;
};

// 0 black, 1 maroon, 2 green, 3 olive, 4 navy, 5 purple, 6 teal, 7 light grey, 8 dark grey,
// 9 red, A lime, B yellow, C blue, D fuchsia, E aqua, F white; as 0xRRGGBB.
extern const uint32_t kStandardColours[16];

// Icon resource 5000, the program's icon.
const IconImage& ProgramIcon();
