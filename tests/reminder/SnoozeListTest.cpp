// SPDX-License-Identifier: GPL-3.0-or-later
#include "reminder/SnoozeList.h"

#include "book/BookEntries.h"
#include "book/BookFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A constant in place of the clock. The lines of the file hold day numbers, so the 2200385 and
// 2200386 in the texts below are kToday + 1 and kToday + 2 and must change along with it.
constexpr int32_t kToday = 2'200'384; // 2024-06-12

std::string ReadText(const std::string& path)
{
    const std::vector<uint8_t> bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

void WriteText(const std::string& path, const std::string& text)
{
    WriteBytes(path, {text.begin(), text.end()});
}

} // namespace

TEST(SnoozeList, IsKeptBesideTheLastCheckFileInLinesItReadsBack)
{
    TempDir dir;
    SnoozeList list(dir / "timer.txt");
    EXPECT_EQ(list.FileName(), dir / "snoozed.txt");
    // Snoozing today makes the reminder due tomorrow, for an event in two days. The line written
    // holds the due day, the event day and the slot, then a tab and the person.
    list.Add(4, Person("Ann", "Adams"), kToday + 2, kToday);

    EXPECT_EQ(ReadText(dir / "snoozed.txt"), "2200385 2200386 4\tAdams, Ann  (Current)\n");
    // A second list has only the file to go by, so the checks on it test reading as well as
    // writing.
    const SnoozeList again(dir / "timer.txt");
    ASSERT_EQ(again.Entries().size(), 1u);
    EXPECT_FALSE(again.IsDue(4, Person("Ann", "Adams"), kToday)) << "not before tomorrow";
    EXPECT_TRUE(again.IsDue(4, Person("Ann", "Adams"), kToday + 1));
    EXPECT_TRUE(again.IsDue(4, Person("Ann", "Adams"), kToday + 2)) << "on the day itself";
    EXPECT_FALSE(again.IsDue(4, Person("Ann", "Adams"), kToday + 3)) << "after it";
    EXPECT_FALSE(again.IsDue(5, Person("Ann", "Adams"), kToday + 1)) << "another slot";
    // The slot alone is not enough: the name must match too, so another person in slot 4 does not
    // inherit the reminder.
    EXPECT_FALSE(again.IsDue(4, Person("Bea", "Adams"), kToday + 1)) << "someone else";
}

TEST(SnoozeList, ADamagedLineCostsThatReminderOnly)
{
    TempDir dir;
    // The first three lines have no numbers, a slot out of range and no slot at all. The good line
    // comes last, so reading must go on past each of them.
    WriteText(dir / "snoozed.txt", "garbage\n"
                                   "2200385 2200386 99\tout of the slots\n"
                                   "2200385 2200386\n"
                                   "2200385 2200386 7\tBrown, Bob  (Current)\n");
    const SnoozeList list(dir / "timer.txt");
    ASSERT_EQ(list.Entries().size(), 1u);
    EXPECT_TRUE(list.IsDue(7, Person("Bob", "Brown"), kToday + 1));
}

TEST(SnoozeList, ControlCharactersOfANameStayOnItsLine)
{
    TempDir dir;
    SnoozeList list(dir / "timer.txt");
    // A raw line feed in the name would split the record in two. The lookup below still finds the
    // reminder by the unchanged name.
    list.Add(2, Person("Ann\nB", "Adams"), kToday + 2, kToday);

    const SnoozeList again(dir / "timer.txt");
    ASSERT_EQ(again.Entries().size(), 1u);
    EXPECT_TRUE(again.IsDue(2, Person("Ann\nB", "Adams"), kToday + 1));
    SnoozeList dropping(dir / "timer.txt");
    // The event was on kToday + 2, so by kToday + 3 it is past. When the last reminder goes, the
    // file goes too.
    dropping.DropPast(kToday + 3);
    EXPECT_TRUE(dropping.Entries().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "snoozed.txt"));
}
