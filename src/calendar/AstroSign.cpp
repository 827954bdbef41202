// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/AstroSign.h"

namespace {

struct SignThreshold
{
    int32_t firstDay; // the first day of the month that belongs to the later sign
    int32_t before;
    int32_t fromThreshold;
};

// Indexed by month - 1. Each month holds the end of one sign and the start of the next.
constexpr SignThreshold kThresholds[12] = {
    {20, 11, 0}, {20, 0, 1}, {21, 1, 2}, {21, 2, 3}, {22, 3, 4},  {22, 4, 5},
    {23, 5, 6},  {23, 6, 7}, {23, 7, 8}, {23, 8, 9}, {22, 9, 10}, {22, 10, 11},
};

} // namespace

int32_t AstroSignOf(int32_t month, int32_t day)
{
    if (month < 1 || month > 12) {
        return -1;
    }
    const SignThreshold& threshold = kThresholds[month - 1];
    return day < threshold.firstDay ? threshold.before : threshold.fromThreshold;
}
