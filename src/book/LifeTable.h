// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Expected age at death, in years, at ages 0, 10, .., 100 (element i is age 10 * i).
struct LifeTable
{
    float age[11] = {};
};

static_assert(sizeof(float) == 4);
static_assert(sizeof(LifeTable) == 44);
