// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/AstroSign.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    int32_t month;
    int32_t lastDayOfFirstSign;
    int32_t firstSign;
    int32_t secondSign;
};

const Case kCases[] = {
    // clang-format off
    { 1, 19, 11,  0},
    { 2, 19,  0,  1},
    { 3, 20,  1,  2},
    { 4, 20,  2,  3},
    { 5, 21,  3,  4},
    { 6, 21,  4,  5},
    { 7, 22,  5,  6},
    { 8, 22,  6,  7},
    { 9, 22,  7,  8},
    {10, 22,  8,  9},
    {11, 21,  9, 10},
    {12, 21, 10, 11},
    // clang-format on
};

TEST(AstroSign, SwitchesToTheNextSignOnEachMonthsThreshold)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.month);
        EXPECT_EQ(AstroSignOf(c.month, 1), c.firstSign);
        EXPECT_EQ(AstroSignOf(c.month, c.lastDayOfFirstSign), c.firstSign);
        EXPECT_EQ(AstroSignOf(c.month, c.lastDayOfFirstSign + 1), c.secondSign);
        EXPECT_EQ(AstroSignOf(c.month, 31), c.secondSign);
    }
}

TEST(AstroSign, GivesTheFirstSignForZeroAndNegativeDaysAndDoesNotCheckMonthLength)
{
    EXPECT_EQ(AstroSignOf(1, 0), 11);
    EXPECT_EQ(AstroSignOf(7, -5), 5);
    EXPECT_EQ(AstroSignOf(2, 40), 1);
}

TEST(AstroSign, GivesMinusOneForAMonthOutsideTheYear)
{
    EXPECT_EQ(AstroSignOf(0, 15), -1);
    EXPECT_EQ(AstroSignOf(13, 15), -1);
    EXPECT_EQ(AstroSignOf(-1, 15), -1);
}

} // namespace
