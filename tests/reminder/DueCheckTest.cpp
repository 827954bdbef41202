// SPDX-License-Identifier: GPL-3.0-or-later
#include "reminder/DueCheck.h"

#include "book/BookEntries.h"
#include "calendar/DateStamp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

int32_t YearOf(const char* text)
{
    int year = 0;
    std::sscanf(text, "%d", &year);
    return year;
}

void SetKind(BdayEntry& entry, char kind)
{
    entry.isCurrent = kind == 'C' ? 1 : 0;
    entry.isHistorical = kind == 'H' ? 1 : 0;
    entry.isAnniversary = kind == 'A' ? 1 : 0;
}

void SetAnnouncedKinds(BookSettings& settings, const char* kinds)
{
    const std::string announced = kinds;
    settings.notifyCurrent = announced.find('C') != std::string::npos ? 1 : 0;
    settings.notifyHistorical = announced.find('H') != std::string::npos ? 1 : 0;
    settings.notifyAnniversary = announced.find('A') != std::string::npos ? 1 : 0;
}

const char* Name(DueVerdict verdict)
{
    switch (verdict) {
    case DueVerdict::InvalidDate:
        return "InvalidDate";
    case DueVerdict::AlreadyAnnounced:
        return "AlreadyAnnounced";
    case DueVerdict::OutsideWindow:
        return "OutsideWindow";
    case DueVerdict::KindFiltered:
        return "KindFiltered";
    case DueVerdict::Due:
        return "Due";
    }
    return "?";
}

using enum DueVerdict;

constexpr const char* kEveryDay = "SMTWTFS";
constexpr const char* kWorkdays = "-MTWTF-";
constexpr const char* kNoDay = "-------";
constexpr const char* kAllKinds = "CHA";

// 2024-06-10 is a Monday, so 06-12 is a Wednesday, 06-14 a Friday and 06-15 a Saturday.
struct Case
{
    const char* name;
    uint16_t daysAhead;
    const char* week;
    const char* announcedKinds;
    char kind;
    int32_t month, day; // of the entry; its year plays no part
    const char* today;
    const char* lastCheck;
    DueVerdict verdict;
    const char* eventDay;
    const char* windowStart;
};

const Case kCases[] = {
    // clang-format off
    {"0 ahead: on the day",               0, kEveryDay, kAllKinds, 'C',  6, 12, "2024-06-12", "2024-06-11", Due,              "2024-06-12", "2024-06-12"},
    {"0 ahead: not the day before",       0, kEveryDay, kAllKinds, 'C',  6, 12, "2024-06-11", "2024-06-10", OutsideWindow,    "2024-06-12", "2024-06-12"},
    {"0 ahead: the day after is next yr", 0, kEveryDay, kAllKinds, 'C',  6, 12, "2024-06-13", "2024-06-12", OutsideWindow,    "2025-06-12", "2025-06-12"},
    {"1 ahead: the day before",           1, kEveryDay, kAllKinds, 'C',  6, 12, "2024-06-11", "2024-06-10", Due,              "2024-06-12", "2024-06-11"},
    {"1 ahead: silent on the day",        1, kEveryDay, kAllKinds, 'C',  6, 12, "2024-06-12", "2024-06-11", AlreadyAnnounced, "2024-06-12", "2024-06-11"},
    {"1 ahead: two days before",          1, kEveryDay, kAllKinds, 'C',  6, 12, "2024-06-10", "2024-06-09", OutsideWindow,    "2024-06-12", "2024-06-11"},
    {"Saturday opens on Friday",          2, kWorkdays, kAllKinds, 'C',  6, 17, "2024-06-14", "2024-06-13", Due,              "2024-06-17", "2024-06-14"},
    {"Saturday shift: not Thursday",      2, kWorkdays, kAllKinds, 'C',  6, 17, "2024-06-13", "2024-06-12", OutsideWindow,    "2024-06-17", "2024-06-14"},
    {"Sunday opens on Friday",            1, kWorkdays, kAllKinds, 'C',  6, 17, "2024-06-14", "2024-06-13", Due,              "2024-06-17", "2024-06-14"},
    {"only Sundays: six days earlier",    0, "S------", kAllKinds, 'C',  6, 15, "2024-06-09", "2024-06-08", Due,              "2024-06-15", "2024-06-09"},
    {"no weekday allowed: no shift",      2, kNoDay,    kAllKinds, 'C',  6, 17, "2024-06-15", "2024-06-14", Due,              "2024-06-17", "2024-06-15"},
    {"no weekday: not the day before",    2, kNoDay,    kAllKinds, 'C',  6, 17, "2024-06-14", "2024-06-13", OutsideWindow,    "2024-06-17", "2024-06-15"},
    {"pass anywhere in window: silent",   3, kEveryDay, kAllKinds, 'C',  6, 14, "2024-06-13", "2024-06-11", AlreadyAnnounced, "2024-06-14", "2024-06-11"},
    {"last check 0 announces again",      3, kEveryDay, kAllKinds, 'C',  6, 14, "2024-06-13", "",           Due,              "2024-06-14", "2024-06-11"},
    {"a future last check is none",       3, kEveryDay, kAllKinds, 'C',  6, 14, "2024-06-13", "2024-06-14", Due,              "2024-06-14", "2024-06-11"},
    {"pass before window, today event",   3, kEveryDay, kAllKinds, 'C',  6, 14, "2024-06-14", "2024-06-05", Due,              "2024-06-14", "2024-06-11"},
    {"window missed: next year's",        3, kEveryDay, kAllKinds, 'C',  6, 14, "2024-06-15", "2024-06-05", OutsideWindow,    "2025-06-14", "2025-06-11"},
    {"65535 ahead: yesterday's pass",   65535, kWorkdays, kAllKinds, 'C',  6, 12, "2024-06-11", "2024-06-10", AlreadyAnnounced, "2024-06-12", "1845-01-07"},
    {"65535 ahead: after a reset",      65535, kWorkdays, kAllKinds, 'C',  6, 12, "2024-06-11", "",           Due,              "2024-06-12", "1845-01-07"},
    {"current, not announced",            0, kEveryDay, "HA",      'C',  6, 12, "2024-06-12", "",           KindFiltered,     "2024-06-12", "2024-06-12"},
    {"historical, not announced",         0, kEveryDay, "CA",      'H',  6, 12, "2024-06-12", "",           KindFiltered,     "2024-06-12", "2024-06-12"},
    {"anniversary, not announced",        0, kEveryDay, "CH",      'A',  6, 12, "2024-06-12", "",           KindFiltered,     "2024-06-12", "2024-06-12"},
    {"historical alone announced",        0, kEveryDay, "H",       'H',  6, 12, "2024-06-12", "",           Due,              "2024-06-12", "2024-06-12"},
    {"anniversary alone announced",       0, kEveryDay, "A",       'A',  6, 12, "2024-06-12", "",           Due,              "2024-06-12", "2024-06-12"},
    {"no kind word is never announced",   0, kEveryDay, kAllKinds, '-',  6, 12, "2024-06-12", "",           KindFiltered,     "2024-06-12", "2024-06-12"},
    {"29 Feb in a leap year",             1, kEveryDay, kAllKinds, 'C',  2, 29, "2024-02-28", "2024-02-27", Due,              "2024-02-29", "2024-02-28"},
    {"29 Feb in a common year: 1 Mar",    1, kEveryDay, kAllKinds, 'C',  2, 29, "2023-02-28", "2023-02-27", Due,              "2023-03-01", "2023-02-28"},
    {"29 Feb on its 1 Mar",               1, kEveryDay, kAllKinds, 'C',  2, 29, "2023-03-01", "",           Due,              "2023-03-01", "2023-02-28"},
    {"29 Feb passed: common year next",   0, kEveryDay, kAllKinds, 'C',  2, 29, "2024-03-01", "",           OutsideWindow,    "2025-03-01", "2025-03-01"},
    {"1 Mar passed: leap year next",      0, kEveryDay, kAllKinds, 'C',  2, 29, "2023-03-02", "",           OutsideWindow,    "2024-02-29", "2024-02-29"},
    // clang-format on
};

} // namespace

TEST(DueCheck, DecidesEachEntryByItsWindow)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        BookSettings settings;
        settings.daysAhead = c.daysAhead;
        SetWeekdays(settings, c.week);
        SetAnnouncedKinds(settings, c.announcedKinds);
        BdayEntry entry;
        entry.date = {1950, c.month, c.day, 0, 0, 0, 0};
        SetKind(entry, c.kind);

        const DueDecision decision =
            DecideDue(entry, settings, YearOf(c.today), Day(c.today), Day(c.lastCheck));
        EXPECT_STREQ(Name(decision.verdict), Name(c.verdict));
        EXPECT_EQ(decision.eventDay, Day(c.eventDay));
        EXPECT_EQ(decision.windowStart, Day(c.windowStart));
    }
}

TEST(DueCheck, DatesThatNeverOccurAreNotAnnounced)
{
    const BookSettings settings;
    for (const auto& [month, day] : {std::pair{4, 31}, std::pair{2, 30}, std::pair{13, 1},
                                     std::pair{0, 10}, std::pair{6, 0}}) {
        SCOPED_TRACE(std::to_string(month) + "/" + std::to_string(day));
        BdayEntry entry;
        entry.date = {2000, month, day, 0, 0, 0, 0};
        EXPECT_EQ(DecideDue(entry, settings, 2024, Day("2024-06-12"), 0).verdict, InvalidDate);
    }
}

TEST(DueCheck, TheYearOfTheEntrysDateDoesNotMatter)
{
    BookSettings settings;
    settings.daysAhead = 0;
    SetWeekdays(settings, kEveryDay);
    for (int32_t year : {-4000, 1, 1900, 2024, 4000}) {
        BdayEntry entry;
        entry.date = {year, 6, 12, 0, 0, 0, 0};
        EXPECT_EQ(DecideDue(entry, settings, 2024, Day("2024-06-12"), 0).verdict, Due) << year;
    }
}

TEST(DueCheck, AnEventBeyondTheLastCalendarYearIsInvalid)
{
    const BookSettings settings;
    BdayEntry entry;
    entry.date = {2000, 6, 12, 0, 0, 0, 0};
    EXPECT_EQ(DecideDue(entry, settings, 4000, Day("4000-06-13"), 0).verdict, InvalidDate);
}

TEST(DueCheck, ASecondReminderComesOnTheDayOfAnEventAnnouncedEarlierInItsWindow)
{
    struct SecondCase
    {
        const char* name;
        uint16_t daysAhead;
        const char* announcedKinds;
        const char* today;
        const char* lastCheck;
        bool again;
    };
    const SecondCase cases[] = {
        // clang-format off
        {"announced the day before",      1, kAllKinds, "2024-06-12", "2024-06-11", true},
        {"announced three days before",   3, kAllKinds, "2024-06-12", "2024-06-09", true},
        {"the day before, not the day",   3, kAllKinds, "2024-06-11", "2024-06-10", false},
        {"not announced yet: Due anyway", 3, kAllKinds, "2024-06-12", "2024-06-01", false},
        {"a window of the day alone",     0, kAllKinds, "2024-06-12", "2024-06-11", false},
        {"its kind is not announced",     1, "HA",      "2024-06-12", "2024-06-11", false},
        // clang-format on
    };
    for (const SecondCase& c : cases) {
        SCOPED_TRACE(c.name);
        BookSettings settings;
        settings.daysAhead = c.daysAhead;
        SetWeekdays(settings, kEveryDay);
        SetAnnouncedKinds(settings, c.announcedKinds);
        BdayEntry entry;
        entry.date = {1950, 6, 12, 0, 0, 0, 0};
        SetKind(entry, 'C');
        const DueDecision decision =
            DecideDue(entry, settings, YearOf(c.today), Day(c.today), Day(c.lastCheck));
        EXPECT_EQ(IsSecondReminderDue(decision, entry, settings, Day(c.today)), c.again);
    }
}
