// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/BookFiles.h"
#include "cli/RunProgram.h"

#include <gtest/gtest.h>

// The committed sample is the generator's output; a change to either must change both.
TEST(SampleBook, GeneratorReproducesTheCommittedFileByteForByte)
{
    TempDir dir;
    const ProgramResult result = RunProgram(DATELARK_MAKE_SAMPLE, {dir / "sample.dlk"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<uint8_t> committed = ReadBytes(DATELARK_SAMPLE_BOOK);
    ASSERT_EQ(committed.size(), 22'392u);
    EXPECT_TRUE(ReadBytes(dir / "sample.dlk") == committed);
}

TEST(SampleBook, ListsAsTheMainListShowsIt)
{
    const ProgramResult result = RunProgram(DATELARK_CLI, {"list", DATELARK_SAMPLE_BOOK});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, "11\tAshgrove, Moving Day  (Anniversary)\n"
                          "3\tAshgrove, Priya  (Current)\n"
                          "5\tBrannock, Isolde  (Historical)\n"
                          "10\tFarrow, Nadia  (Current)\n"
                          "6\tFenwick & Moreau, Wedding  (Anniversary)\n"
                          "4\tHalloran, Oswin  (Current)\n"
                          "2\tLacombe-Duval, Ren\u00E9e  (Current)\n"
                          "7\tLindqvist, Caspar  (Current)\n"
                          "0\tOakhurst, Marguerite  (Current)\n"
                          "8\tS\u00F8holm, Ingrid  (Current)\n"
                          "9\tVossberg, Aurelian  (Historical)\n"
                          "1\tWrenfield, Tobias  (Current)\n");
}
