// SPDX-License-Identifier: GPL-3.0-or-later
#include "reminder/EventNotice.h"

#include "book/BdayDoc.h"
#include "book/BookEntries.h"
#include "book/EntryDate.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case
{
    const char* name;
    BdayEntry entry;
    const char* eventDay;
    const char* today;
    const char* summary;
    const char* body;
};

BdayEntry Yearless(BdayEntry entry, int32_t month, int32_t day)
{
    EXPECT_TRUE(SetYearlessDate(entry, month, day));
    return entry;
}

TEST(EventNotice, SaysWhoseEventFallsWhenAndWhatItMarks)
{
    const Case cases[] = {
        // clang-format off
        {"birthday in days",      MakeEntry("Ann", "Adams", 1980, 6, 15, 'C'),         "2024-06-15", "2024-06-12",
         "Ann Adams's birthday in 3 days",           "Saturday, June 15, 2024\nturns 44"},
        {"anniversary tomorrow",  MakeEntry("Wedding", "Brown & Lee", 1990, 6, 13, 'A'), "2024-06-13", "2024-06-12",
         "Wedding Brown & Lee anniversary tomorrow", "Thursday, June 13, 2024\n34 years"},
        {"today",                 MakeEntry("Ann", "Adams", 2023, 6, 12, 'C'),         "2024-06-12", "2024-06-12",
         "Ann Adams's birthday today",               "Wednesday, June 12, 2024\nturns 1"},
        {"historical person",     MakeEntry("Clara", "Schumann", 1819, 9, 13, 'H'),    "2024-09-13", "2024-06-12",
         "Clara Schumann's birthday in 93 days",     "Friday, September 13, 2024\n205 years since the birth"},
        {"one year together",     MakeEntry("Moving", "In", 2023, 6, 20, 'A'),         "2024-06-20", "2024-06-12",
         "Moving In anniversary in 8 days",          "Thursday, June 20, 2024\n1 year"},
        {"over the new year",     MakeEntry("Ann", "Adams", 1980, 1, 2, 'C'),          "2025-01-02", "2024-12-31",
         "Ann Adams's birthday in 2 days",           "Thursday, January 2, 2025\nturns 45"},
        {"a first name only",     MakeEntry("Ann", "", 1980, 6, 13, 'C'),              "2024-06-13", "2024-06-12",
         "Ann's birthday tomorrow",                  "Thursday, June 13, 2024\nturns 44"},
        {"no names",              MakeEntry("", "", 1980, 6, 13, 'A'),                 "2024-06-13", "2024-06-12",
         "Anniversary tomorrow",                     "Thursday, June 13, 2024\n44 years"},
        {"no kind is listed as an anniversary",
                                  MakeEntry("Old", "Slot", 1980, 6, 13, '-'),          "2024-06-13", "2024-06-12",
         "Old Slot anniversary tomorrow",            "Thursday, June 13, 2024\n44 years"},
        {"a date yet to come marks no years",
                                  MakeEntry("Baby", "Due", 2024, 6, 13, 'C'),          "2024-06-13", "2024-06-12",
         "Baby Due's birthday tomorrow",             "Thursday, June 13, 2024"},
        {"controls are shown as ?", MakeEntry("A\x1b]0;x", "B\x07", 1980, 6, 13, 'C'), "2024-06-13", "2024-06-12",
         "A?]0;x B?'s birthday tomorrow",            "Thursday, June 13, 2024\nturns 44"},
        {"a date long to come marks no years",
                                  MakeEntry("Far", "Ahead", 2074, 6, 13, 'C'),        "2024-06-13", "2024-06-12",
         "Far Ahead's birthday tomorrow",            "Thursday, June 13, 2024"},
        {"a birthday without a year", Yearless(MakeEntry("Ann", "Adams", 'C'), 6, 13),  "2024-06-13", "2024-06-12",
         "Ann Adams's birthday tomorrow",            "Thursday, June 13, 2024"},
        {"an earlier import's year 0", WithNotes(MakeEntry("Ann", "Adams", 0, 6, 13, 'C'), "Year unknown"),
                                                                                       "2024-06-13", "2024-06-12",
         "Ann Adams's birthday tomorrow",            "Thursday, June 13, 2024"},
        {"a damaged year",        WithDate(MakeEntry("Bad", "Year", 'A'), 99999, 6, 13), "2024-06-13", "2024-06-12",
         "Bad Year anniversary tomorrow",            "Thursday, June 13, 2024"},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EventNotice notice = UpcomingNotice(c.entry, Day(c.eventDay), Day(c.today));
        EXPECT_EQ(notice.summary, c.summary);
        EXPECT_EQ(notice.body, c.body);
    }
}

TEST(EventNotice, CountsTheMissedEventsAndListsTheFirstFew)
{
    std::vector<MissedEvent> events;
    events.push_back({Day("2024-06-13"), 3, "Ann", "Adams", EntryKind::Current, 44});
    EventNotice notice = MissedNotice(events);
    EXPECT_EQ(notice.summary, "1 event while Datelark was closed");
    EXPECT_EQ(notice.body, MissedLine(events[0]));

    for (int i = 1; i < 7; ++i) {
        events.push_back({Day("2024-06-13") + i, static_cast<int16_t>(i), "Bob",
                          "B" + std::to_string(i), EntryKind::Anniversary, i});
    }
    notice = MissedNotice(events);
    EXPECT_EQ(notice.summary, "7 events while Datelark was closed");
    std::string expected;
    for (size_t i = 0; i < 5; ++i) {
        expected += (i == 0 ? "" : "\n") + MissedLine(events[i]);
    }
    EXPECT_EQ(notice.body, expected + "\nand 2 more");
}

} // namespace

namespace {

TEST(EventNotice, NamesTheBooksNextOccurrenceTheLowerSlotFirstOnATie)
{
    BdayDoc book;
    EXPECT_EQ(NextEventSummary(book, Day("2024-06-12")), "");

    book.StoreEntry(9, MakeEntry("Cid", "Later", 1980, 7, 1, 'C'));
    book.StoreEntry(7, MakeEntry("Bea", "Second", 1980, 6, 20, 'C'));
    book.StoreEntry(5, MakeEntry("Ann", "First", 1980, 6, 20, 'C'));
    book.StoreEntry(2, MakeEntry("Old", "Passed", 1980, 6, 11, 'C'));
    EXPECT_EQ(NextEventSummary(book, Day("2024-06-12")), "Ann First's birthday in 8 days");
    EXPECT_EQ(NextEventSummary(book, Day("2024-06-20")), "Ann First's birthday today");
    EXPECT_EQ(NextEventSummary(book, Day("2024-07-02")), "Old Passed's birthday in 344 days")
        << "after the last of the year, the first of the next";
}

} // namespace
