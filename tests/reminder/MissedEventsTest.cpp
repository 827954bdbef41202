// SPDX-License-Identifier: GPL-3.0-or-later
#include "reminder/MissedEvents.h"

#include "book/BdayDoc.h"
#include "book/BookEntries.h"
#include "calendar/DateStamp.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using Occurrences = std::vector<std::pair<int32_t, int64_t>>; // event day, years

// What the table writes for an occurrence that marks no age.
constexpr int64_t kNoYears = -999;

Occurrences DaysAndYears(const std::vector<MissedEvent>& events)
{
    Occurrences got;
    for (const MissedEvent& event : events) {
        got.emplace_back(event.eventDay, event.years.value_or(kNoYears));
    }
    return got;
}

struct OneEntryCase
{
    const char* name;
    int32_t year, month, day;
    char kind;
    const char* week;
    uint16_t daysAhead;
    const char* lastCheck;
    const char* today;
    std::vector<std::pair<const char*, int64_t>> missed; // event day, years
};

} // namespace

TEST(MissedEvents, ListsWhatFellBetweenTwoPassesWithNoPassInItsWindow)
{
    // 2024-06-12 is a Wednesday, 2024-06-15 a Saturday and 2024-06-16 a Sunday.
    const OneEntryCase cases[] = {
        // clang-format off
        {"closed over the event, a day's notice", 1980,  6, 13, 'C', "SMTWTFS", 1, "2024-06-10", "2024-06-15", {{"2024-06-13", 44}}},
        {"last pass the day before the window",   1980,  6, 13, 'C', "SMTWTFS", 1, "2024-06-11", "2024-06-15", {{"2024-06-13", 44}}},
        {"announced before closing",              1980,  6, 13, 'C', "SMTWTFS", 1, "2024-06-12", "2024-06-15", {}},
        {"last pass on the event day",            1980,  6, 13, 'C', "SMTWTFS", 1, "2024-06-13", "2024-06-15", {}},
        {"event yesterday",                       1980,  6, 13, 'C', "SMTWTFS", 1, "2024-06-10", "2024-06-14", {{"2024-06-13", 44}}},
        {"event today: today's pass announces",   1980,  6, 13, 'C', "SMTWTFS", 1, "2024-06-10", "2024-06-13", {}},
        {"window still open today",               1980,  6, 14, 'C', "SMTWTFS", 3, "2024-06-10", "2024-06-13", {}},
        {"no pass known",                         1980,  6, 13, 'C', "SMTWTFS", 1, "",           "2024-06-15", {}},
        {"last pass in the future",               1980,  6, 13, 'C', "SMTWTFS", 1, "2024-06-20", "2024-06-15", {}},
        {"Saturday shift onto the last pass",     1980,  6, 16, 'C', "-MTWTF-", 1, "2024-06-14", "2024-06-18", {}},
        {"Saturday shift, pass the day before",   1980,  6, 16, 'C', "-MTWTF-", 1, "2024-06-13", "2024-06-18", {{"2024-06-16", 44}}},
        {"no weekday allowed",                    1980,  6, 16, 'C', "-------", 1, "2024-06-14", "2024-06-18", {{"2024-06-16", 44}}},
        {"gap over the new year",                 1990, 12, 30, 'A', "SMTWTFS", 2, "2024-12-20", "2025-01-05", {{"2024-12-30", 34}}},
        {"new year's day after the new year",     1990,  1,  2, 'A', "SMTWTFS", 2, "2024-12-20", "2025-01-05", {{"2025-01-02", 35}}},
        {"29 February in a common year",          1996,  2, 29, 'C', "SMTWTFS", 1, "2025-02-20", "2025-03-05", {{"2025-03-01", 29}}},
        {"29 February in a leap year",            1996,  2, 29, 'C', "SMTWTFS", 1, "2024-02-20", "2024-03-05", {{"2024-02-29", 28}}},
        {"kind not announced",                    1800,  6, 13, 'H', "SMTWTFS", 1, "2024-06-10", "2024-06-15", {}},
        {"30 February",                           1980,  2, 30, 'C', "SMTWTFS", 1, "2024-01-10", "2024-04-15", {}},
        {"several years closed",                  1980,  6,  5, 'C', "SMTWTFS", 1, "2021-06-01", "2024-06-12",
         {{"2021-06-05", 41}, {"2022-06-05", 42}, {"2023-06-05", 43}, {"2024-06-05", 44}}},
        {"a window longer than a year",           1980,  6,  5, 'C', "SMTWTFS", 400, "2021-06-01", "2024-06-12",
         {{"2023-06-05", 43}, {"2024-06-05", 44}}},
        {"a year no file should hold",       INT32_MIN,  6, 13, 'C', "SMTWTFS", 1, "2024-06-10", "2024-06-15",
         {{"2024-06-13", kNoYears}}},
        {"before the birth",                      2030,  6, 13, 'C', "SMTWTFS", 1, "2024-06-10", "2024-06-15",
         {{"2024-06-13", kNoYears}}},
        {"the birth itself",                      2024,  6, 13, 'C', "SMTWTFS", 1, "2024-06-10", "2024-06-15",
         {{"2024-06-13", 0}}},
        // clang-format on
    };
    for (const OneEntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        BookSettings settings;
        settings.notifyHistorical = 0;
        settings.daysAhead = c.daysAhead;
        SetWeekdays(settings, c.week);
        BdayDoc book;
        book.StoreEntry(5, WithDate(MakeEntry("Ann", "Adams", c.kind), c.year, c.month, c.day));
        Occurrences expected;
        for (const auto& [day, years] : c.missed) {
            expected.emplace_back(Day(day), years);
        }
        EXPECT_EQ(DaysAndYears(FindMissedEvents(book, settings, Day(c.lastCheck), Day(c.today))),
                  expected);
    }
}

TEST(MissedEvents, AHugeGapListsOnlyTheLatestYears)
{
    BdayDoc book;
    book.StoreEntry(0, MakeEntry("Ann", "Adams", 1980, 6, 5));
    BookSettings settings;
    SetWeekdays(settings, "SMTWTFS");

    const std::vector<MissedEvent> missed = FindMissedEvents(book, settings, 1, Day("2024-06-12"));

    ASSERT_EQ(missed.size(), size_t{kMissedYearsMost});
    EXPECT_EQ(missed.front().eventDay, Day("2015-06-05"));
    EXPECT_EQ(missed.back().eventDay, Day("2024-06-05"));
}

TEST(MissedEvents, ComeByDayThenSlotWithTheirNamesAndKind)
{
    BdayDoc book;
    book.StoreEntry(9, MakeEntry("Nine", "Late", 1980, 6, 14));
    book.StoreEntry(2, MakeEntry("Two", "Same Day", 1990, 6, 14, 'A'));
    book.StoreEntry(7, MakeEntry("Seven", "Early", 2000, 6, 11));
    book.StoreEntry(3, MakeEntry("Three", "Not Missed", 2000, 6, 20));
    BookSettings settings;
    SetWeekdays(settings, "SMTWTFS");

    const std::vector<MissedEvent> missed =
        FindMissedEvents(book, settings, Day("2024-06-08"), Day("2024-06-16"));

    ASSERT_EQ(missed.size(), 3u);
    EXPECT_EQ(missed[0].slot, 7);
    EXPECT_EQ(missed[0].firstName, "Seven");
    EXPECT_EQ(missed[0].lastName, "Early");
    EXPECT_EQ(missed[0].kind, EntryKind::Current);
    EXPECT_EQ(missed[1].slot, 2);
    EXPECT_EQ(missed[1].kind, EntryKind::Anniversary);
    EXPECT_EQ(missed[2].slot, 9);
    EXPECT_EQ(missed[1].eventDay, missed[2].eventDay);
}

TEST(MissedEvents, ALineShowsWeekdayDateNamesAndWhatItMarked)
{
    struct Case
    {
        const char* name;
        MissedEvent event;
        const char* line;
    };
    const Case cases[] = {
        // clang-format off
        {"birthday",          {Day("2026-12-15"), 0, "Ann", "Adams", EntryKind::Current, 44},
                              "Tuesday, December 15, 2026  Ann Adams  birthday, 44 years"},
        {"historical",        {Day("2024-06-13"), 0, "Old", "Master", EntryKind::Historical, 224},
                              "Thursday, June 13, 2024  Old Master  birthday, 224 years"},
        {"anniversary",       {Day("2025-01-02"), 0, "Wedding", "Ann & Bob", EntryKind::Anniversary, 1},
                              "Thursday, January 2, 2025  Wedding Ann & Bob  anniversary, 1 year"},
        {"one name",          {Day("2024-06-16"), 0, "", "Adams", EntryKind::Current, 0},
                              "Sunday, June 16, 2024  Adams  birthday, 0 years"},
        {"control characters",{Day("2024-06-16"), 0, "A\tB", "C\nD\x81", EntryKind::Current, 2},
                              "Sunday, June 16, 2024  A?B C?D?  birthday, 2 years"},
        {"Windows-1252 kept", {Day("2024-06-16"), 0, "Ren\xE9", "M\xFCller", EntryKind::Current, 3},
                              "Sunday, June 16, 2024  Ren\xE9 M\xFCller  birthday, 3 years"},
        {"no age",            {Day("2024-06-16"), 0, "Ann", "Adams", EntryKind::Current, std::nullopt, "year unknown"},
                              "Sunday, June 16, 2024  Ann Adams  birthday, year unknown"},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MissedLine(c.event), c.line);
    }
    // The companion's form, for programs that read it.
    EXPECT_EQ(MissedLine(cases[0].event, "\t", MissedDate::Iso),
              "Tue 2026-12-15\tAnn Adams\tbirthday, 44 years");
}
