// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/IconImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr int kBlack = 0x0;
constexpr int kNavy = 0x4;
constexpr int kDarkGrey = 0x8;
constexpr int kWhite = 0xF;

// -1 for anything that is not a hexadecimal digit, so a bad pixel never passes a colour test.
int ColourIndex(char digit)
{
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    return -1;
}

int Pixel(int row, int column)
{
    return ColourIndex(ProgramIcon().rows[row][column]);
}

} // namespace

TEST(StandardColours, AreTheSixteenVgaColoursInIndexOrder)
{
    const uint32_t expected[16] = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(kStandardColours[i], expected[i]) << "index " << i;
    }
}

TEST(ProgramIcon, IsThirtyTwoRowsOfThirtyTwoHexDigits)
{
    const IconImage& icon = ProgramIcon();
    ASSERT_EQ(icon.width, 32);
    ASSERT_EQ(icon.height, 32);
    ASSERT_NE(icon.rows, nullptr);
    for (int row = 0; row < icon.height; ++row) {
        ASSERT_NE(icon.rows[row], nullptr) << "row " << row;
        ASSERT_EQ(std::strlen(icon.rows[row]), 32u) << "row " << row;
        for (int column = 0; column < icon.width; ++column) {
            EXPECT_NE(Pixel(row, column), -1) << "row " << row << ", column " << column;
        }
    }
}

TEST(ProgramIcon, HasAOnePixelBlackFrame)
{
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(Pixel(0, i), kBlack) << "top, column " << i;
        EXPECT_EQ(Pixel(31, i), kBlack) << "bottom, column " << i;
        EXPECT_EQ(Pixel(i, 0), kBlack) << "left, row " << i;
        EXPECT_EQ(Pixel(i, 31), kBlack) << "right, row " << i;
    }
}

// Inside the frame, two pixels deep: the corners where the bevels meet are left out.
TEST(ProgramIcon, IsRaisedWithWhiteTopLeftAndDarkGreyBottomRight)
{
    for (int i = 3; i <= 28; ++i) {
        for (int depth = 1; depth <= 2; ++depth) {
            EXPECT_EQ(Pixel(depth, i), kWhite) << "top, column " << i;
            EXPECT_EQ(Pixel(i, depth), kWhite) << "left, row " << i;
            EXPECT_EQ(Pixel(31 - depth, i), kDarkGrey) << "bottom, column " << i;
            EXPECT_EQ(Pixel(i, 31 - depth), kDarkGrey) << "right, row " << i;
        }
    }
    EXPECT_EQ(Pixel(1, 1), kWhite);
    EXPECT_EQ(Pixel(30, 30), kDarkGrey);
}

TEST(ProgramIcon, BearsNavyLettersOnTheFaceWithADarkGreyShadow)
{
    int navyPixels = 0;
    for (int row = 0; row < 32; ++row) {
        for (int column = 0; column < 32; ++column) {
            if (Pixel(row, column) != kNavy) {
                continue;
            }
            ++navyPixels;
            const std::string where =
                "row " + std::to_string(row) + ", column " + std::to_string(column);
            EXPECT_TRUE(row >= 3 && row <= 27 && column >= 3 && column <= 27) << where;
            const int below = Pixel(row + 1, column + 1);
            EXPECT_TRUE(below == kNavy || below == kDarkGrey) << where;
        }
    }
    EXPECT_GT(navyPixels, 0);
}
