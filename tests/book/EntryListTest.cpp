// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/EntryList.h"

#include "book/BookEntries.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

namespace {

struct Listed
{
    std::string line;
    int16_t slot;
    bool operator==(const Listed&) const = default;
};

std::vector<Listed> Lines(const BdayDoc& book)
{
    std::vector<Listed> lines;
    for (const ListedEntry& item : ListEntries(book)) {
        lines.push_back({item.line, item.slot});
    }
    return lines;
}

} // namespace

TEST(EntryList, LineShowsLastNameFirstNameAndKind)
{
    struct Case
    {
        const char* name;
        BdayEntry entry;
        const char* line;
    };
    const Case kCases[] = {
        // clang-format off
        {"current person",    MakeEntry("Ann", "Adams"),                     "Adams, Ann  (Current)"},
        {"historical person", MakeEntry("Ada", "Lovelace", 'H'), "Lovelace, Ada  (Historical)"},
        {"anniversary",       MakeEntry("Wedding", "Ours", 'A'), "Ours, Wedding  (Anniversary)"},
        {"no kind word set",  MakeEntry("Odd", "Slot", '-'),           "Slot, Odd  (Anniversary)"},
        {"empty names",       MakeEntry("", ""),                              ",   (Current)"},
        // clang-format on
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(EntryLine(c.entry), c.line) << c.name;
    }
}

TEST(EntryList, KindTextTestsCurrentBeforeHistoricalBeforeAnniversary)
{
    BdayEntry entry = MakeEntry("A", "B", 'A');
    entry.isHistorical = 1;
    EXPECT_STREQ(KindText(entry), "Historical");
    entry.isCurrent = 1;
    EXPECT_STREQ(KindText(entry), "Current");
}

TEST(EntryList, LongestAnniversaryLineHasFiftyFiveCharacters)
{
    const BdayEntry entry = MakeEntry(std::string(19, 'F'), std::string(19, 'L'), 'A');
    const std::string line = EntryLine(entry);
    EXPECT_EQ(line.size(), 55u);
    EXPECT_EQ(line, std::string(19, 'L') + ", " + std::string(19, 'F') + "  (Anniversary)");
}

TEST(EntryList, NamesWithoutTerminatorStopAtTheirField)
{
    BdayEntry entry = MakeEntry("", "");
    std::memset(entry.firstName, 'F', sizeof entry.firstName); // runs on into lastName
    std::memset(entry.lastName, 'L', sizeof entry.lastName);   // runs on into the date
    entry.date.year = 0x41414141;
    EXPECT_EQ(EntryLine(entry), std::string(20, 'L') + ", " + std::string(20, 'F') + "  (Current)");
}

TEST(EntryList, CompareFoldsCaseOfWindows1252Letters)
{
    struct Case
    {
        const char* name;
        std::string_view a;
        std::string_view b;
        int sign;
    };
    const Case kCases[] = {
        // clang-format off
        {"lower before upper B",   "adams",    "Brown",    -1},
        {"ASCII case",             "ADAMS",    "adams",     0},
        {"E acute",                "\xC9mile", "\xE9mile",  0},
        {"Thorn",                  "\xDE",     "\xFE",      0},
        {"S caron",                "\x8Aimon", "\x9Aimon",  0},
        {"OE ligature",            "\x8C",     "\x9C",      0},
        {"Z caron",                "\x8E",     "\x9E",      0},
        {"Y diaeresis",            "\x9F",     "\xFF",      0},
        {"multiplication sign",    "\xD7",     "\xF7",     -1},
        {"prefix first",           "Lee",      "Leeds",    -1},
        {"bytes compare unsigned", "Zoe",      "\xC9mile", -1},
        {"comma before letters",   "Lee, Ann", "Leeds, A", -1},
        // clang-format on
    };
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const Case& c : kCases) {
        EXPECT_EQ(sign(CompareListText(c.a, c.b)), c.sign) << c.name;
        EXPECT_EQ(sign(CompareListText(c.b, c.a)), -c.sign) << c.name;
    }
}

TEST(EntryList, ListIsSortedByLineWithEachEntrysSlot)
{
    BdayDoc book;
    book.StoreEntry(2, MakeEntry("Yves", "Young"));
    book.StoreEntry(7, MakeEntry("Ann", "adams"));
    book.StoreEntry(40, MakeEntry("Bea", "Brown", 'H'));
    const std::vector<Listed> expected = {
        {"adams, Ann  (Current)", 7},
        {"Brown, Bea  (Historical)", 40},
        {"Young, Yves  (Current)", 2},
    };
    EXPECT_EQ(Lines(book), expected);
}

TEST(EntryList, EqualLinesStaySeparateInSlotOrder)
{
    BdayDoc book;
    book.StoreEntry(30, MakeEntry("Ann", "Lee"));
    book.StoreEntry(4, MakeEntry("ANN", "LEE"));
    book.StoreEntry(9, MakeEntry("Ann", "Lee"));
    book.StoreEntry(1, MakeEntry("Zoe", "Lee"));
    const std::vector<Listed> expected = {
        {"LEE, ANN  (Current)", 4},
        {"Lee, Ann  (Current)", 9},
        {"Lee, Ann  (Current)", 30},
        {"Lee, Zoe  (Current)", 1},
    };
    EXPECT_EQ(Lines(book), expected);
}

TEST(EntryList, EmptyBookListsNothing)
{
    EXPECT_TRUE(ListEntries(BdayDoc()).empty());
}

TEST(EntryList, OrderIsTheSameUnderAnotherProcessLocale)
{
    BdayDoc book;
    book.StoreEntry(0, MakeEntry("Ivo", "ilic"));
    book.StoreEntry(1, MakeEntry("Ian", "Irwin"));
    book.StoreEntry(2, MakeEntry("Ana", "\xC9vora"));
    book.StoreEntry(3, MakeEntry("Eve", "evans"));
    book.StoreEntry(4, MakeEntry("Ole", "\xD8sterberg"));
    const std::vector<Listed> inC = Lines(book);

    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* chosen = nullptr;
    for (const char* name : {"tr_TR.UTF-8", "de_DE.UTF-8", "tr_TR.ISO-8859-9", "de_DE"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            chosen = name;
            break;
        }
    }
    if (chosen == nullptr) {
        GTEST_SKIP() << "no Turkish or German locale installed";
    }
    const std::vector<Listed> inOther = Lines(book);
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(inOther, inC) << chosen;
}
