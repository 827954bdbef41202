// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

enum class EntryQuery : int16_t
{
    First = 1,
    Next = 2,
    At = 3,
};
