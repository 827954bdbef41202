// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Astrological sign 0..11 (0 = Aquarius .. 11 = Capricorn) of a month [1, 12] and day.
// The day is not checked against the month's length: any day below the month's threshold,
// 0 and negative days included, gives the first sign. A month outside [1, 12] gives -1.
int32_t AstroSignOf(int32_t month, int32_t day);
