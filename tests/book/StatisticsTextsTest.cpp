// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/StatisticsTexts.h"

#include "book/BdayDoc.h"
#include "book/BookEntries.h"
#include "book/EntryDate.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>

#include <climits>

#include <clocale>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

enum class Sex
{
    Female,
    Male,
    Neither // both sex words zero, as a file may hold them
};

struct Ymd
{
    int32_t year, month, day;
};

DateStamp StampOf(Ymd date)
{
    DateStamp stamp;
    EXPECT_EQ(stamp.SetFromFields(DateFields{date.year, date.month, date.day, 0, 0, 0, 0}), 0);
    return stamp;
}

// The texts are read at noon: the time of day must not matter.
DateStamp NoonOf(Ymd date)
{
    DateStamp now = StampOf(date);
    now.ms = 12 * 3'600'000;
    return now;
}

// Sets the sex words as the editor does, or neither, as a file may hold them.
BdayEntry WithSex(BdayEntry entry, Sex sex)
{
    entry.female = sex == Sex::Female;
    entry.male = sex == Sex::Male;
    return entry;
}

BookSettings DefaultSettings()
{
    BookSettings settings;
    BdayDoc().GetSettings(settings);
    return settings;
}

StatisticsTexts TextsAt(const BdayEntry& entry, Ymd today,
                        const BookSettings& settings = DefaultSettings())
{
    return ComputeStatisticsTexts(entry, settings, NoonOf(today), today.year);
}

constexpr Ymd k5May2025 = {2025, 5, 5};

// The current-person layout, assembled without printf so that the table below checks the
// formatting rather than repeating it.
std::string LifeText(const std::string& age, const char* yearsLeft, int32_t daysLeft)
{
    return "Age:       " + age + " old.\nTime left: " + yearsLeft + " years or " +
           std::to_string(daysLeft) + " days\n(according to Statistics Canada, 1986).";
}

std::string DaysLived(int32_t days)
{
    return std::to_string(days) + " days";
}

std::string YearsAndDays(int32_t years, int32_t days)
{
    return std::to_string(years) + " years or " + std::to_string(days) + " days";
}

} // namespace

TEST(StatisticsTexts, TenYearsLivedLeaveSixtyNinePointSevenYearsOfTheFemaleTable)
{
    const StatisticsTexts texts = TextsAt(MakeEntry("Ann", "Lee", 2015, 5, 6), k5May2025);
    EXPECT_FALSE(texts.impossible);
    EXPECT_EQ(texts.info,
              "Ann Lee was born on \nWednesday, May 6, 2015.\nAstrological sign: Taurus");
    EXPECT_EQ(texts.today, "Age:       3652 days old.\nTime left: 69.700 years or 25458 days\n"
                           "(according to Statistics Canada, 1986).");
    EXPECT_EQ(texts.nextCaption, "Next Birthday...");
    EXPECT_EQ(texts.next, "Age:       10 years or 3653 days old.\nTime left: 70.497 years or "
                          "25749 days\n(according to Statistics Canada, 1986).");
}

TEST(StatisticsTexts, YearsKeepTheirDecimalPointInALocaleThatUsesAComma)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    }
    const StatisticsTexts texts = TextsAt(MakeEntry("Ann", "Lee", 2015, 5, 6), k5May2025);
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_NE(texts.today.find("Time left: 69.700 years"), std::string::npos) << texts.today;
    EXPECT_NE(texts.next.find("Time left: 70.497 years"), std::string::npos) << texts.next;
}

TEST(StatisticsTexts, TimeLeftTodayTakesTheTableRowOfTheCompletedDecades)
{
    struct Case
    {
        const char* name;
        Ymd born;
        Sex sex;
        int32_t daysLived;
        const char* yearsLeft;
        int32_t daysLeft;
    };
    const Case kCases[] = {
        // clang-format off
        {"index 0, a day short of ten years",  {2015,  5,  6}, Sex::Female,   3652,   "69.700",  25458},
        {"index 1 at ten years",               {2015,  5,  5}, Sex::Female,   3653,   "70.497",  25749},
        {"index 10 at a hundred years",        {1925,  5,  5}, Sex::Female,  36525,    "0.799",    292},
        {"index 11 has no row: lifetime 0",    {1915,  5,  5}, Sex::Female,  40178, "-110.001", -40178},
        {"male table, index 0",                {2015,  5,  6}, Sex::Male,     3652,   "63.001",  23011},
        {"male table, index 1",                {2015,  5,  5}, Sex::Male,     3653,   "63.896",  23338},
        {"no sex word set reads the male table", {2015, 5, 6}, Sex::Neither,  3652,   "63.001",  23011},
        {"future date, under ten years: index 0", {2030, 1, 1}, Sex::Female, -1702,   "84.359",  30812},
        {"ten years ahead: index -1 reads row 0", {2040, 6, 1}, Sex::Female, -5506,   "94.773",  34616},
        {"float quotient rounds the third decimal up", {2013, 11, 30}, Sex::Female, 4174, "69.071", 25228},
        // clang-format on
    };
    for (const Case& c : kCases) {
        const BdayEntry entry =
            WithSex(MakeEntry("A", "B", c.born.year, c.born.month, c.born.day), c.sex);
        ASSERT_EQ(NoonOf(k5May2025).day - entry.stamp.day, c.daysLived) << c.name;
        EXPECT_EQ(TextsAt(entry, k5May2025).today,
                  LifeText(DaysLived(c.daysLived), c.yearsLeft, c.daysLeft))
            << c.name;
    }
}

TEST(StatisticsTexts, YearsLeftAreAFloatQuotientNotADoubleOne)
{
    // 25228 / 365.25 is 69.0704997 in doubles, so only the 32-bit float gives "69.071".
    const int32_t daysLeft = 25228;
    const float yearsLeft = static_cast<float>(daysLeft) / 365.25f;
    char asFloat[32];
    char asDouble[32];
    std::snprintf(asFloat, sizeof asFloat, "%2.3f", static_cast<double>(yearsLeft));
    std::snprintf(asDouble, sizeof asDouble, "%2.3f", daysLeft / 365.25);
    ASSERT_STRNE(asFloat, asDouble);

    const int32_t lifetime = static_cast<int32_t>(DefaultSettings().femaleLife.age[1] * 365.25f);
    const int32_t daysLived = lifetime - daysLeft;
    const BdayEntry entry = MakeEntry("A", "B", 2013, 11, 30);
    ASSERT_EQ(NoonOf(k5May2025).day - entry.stamp.day, daysLived);
    EXPECT_EQ(TextsAt(entry, k5May2025).today, LifeText(DaysLived(daysLived), asFloat, daysLeft));
}

TEST(StatisticsTexts, NextBirthdayIsThisYearsUnlessTodayIsOnOrPastIt)
{
    struct Case
    {
        const char* name;
        Ymd born;
        Ymd today;
        int32_t years;
        int32_t days;
        const char* yearsLeft;
        int32_t daysLeft;
    };
    const Case kCases[] = {
        // clang-format off
        {"later this year",                {1980,  8, 17}, k5May2025,      45, 16436,   "36.200",  13222},
        {"tomorrow",                       {2015,  5,  6}, k5May2025,      10,  3653,   "70.497",  25749},
        {"today: the one a year later",    {2015,  5,  5}, k5May2025,      11,  4018,   "69.498",  25384},
        {"101st birthday reads row 10",    {1925,  5,  5}, k5May2025,     101, 36890,   "-0.200",    -73},
        {"111th birthday has no row",      {1915,  5,  5}, k5May2025,     111, 40543, "-111.001", -40543},
        {"born in under ten years",        {2030,  1,  1}, k5May2025,      -4, -1461,   "83.699",  30571},
        {"born ten years on reads row 0",  {2040,  6,  1}, k5May2025,     -15, -5479,   "94.700",  34589},
        {"29 Feb, common year, past it: 1 March next year",
                                           {2004,  2, 29}, k5May2025,      22,  8036,   "58.697",  21439},
        {"29 Feb, common year, before: 1 March",
                                           {2004,  2, 29}, {2025, 2, 10},  21,  7671,   "59.696",  21804},
        {"29 Feb, common year, on 1 March: a year later",
                                           {2004,  2, 29}, {2025, 3,  1},  22,  8036,   "58.697",  21439},
        {"29 Feb, leap year, before it",   {2004,  2, 29}, {2024, 1, 15},  20,  7305,   "60.698",  22170},
        {"29 Feb, leap year, on it: 1 March next year",
                                           {2004,  2, 29}, {2024, 2, 29},  21,  7671,   "59.696",  21804},
        // clang-format on
    };
    for (const Case& c : kCases) {
        const BdayEntry entry = MakeEntry("A", "B", c.born.year, c.born.month, c.born.day);
        EXPECT_EQ(TextsAt(entry, c.today).next,
                  LifeText(YearsAndDays(c.years, c.days), c.yearsLeft, c.daysLeft))
            << c.name;
    }
}

TEST(StatisticsTexts, TwentyNinthFebruaryInACommonYearFallsOnTheFirstOfMarch)
{
    const BdayEntry entry = MakeEntry("Leap", "Day", 2004, 2, 29, 'H');
    const int32_t firstOfMarch2026 = StampOf({2026, 3, 1}).day;
    EXPECT_EQ(TextsAt(entry, k5May2025).next,
              "Age: 22 years or " + std::to_string(firstOfMarch2026 - entry.stamp.day) +
                  " days old.\n");
}

TEST(StatisticsTexts, HistoricalPersonShowsAgesWithoutTheLifeTables)
{
    BookSettings settings = DefaultSettings();
    settings.femaleLife = LifeTable{};
    settings.maleLife.age[0] = std::nanf("");
    for (const Sex sex : {Sex::Female, Sex::Male}) {
        const BdayEntry entry = WithSex(MakeEntry("Ada", "Lovelace", 1815, 12, 10, 'H'), sex);
        const StatisticsTexts texts = TextsAt(entry, k5May2025, settings);
        EXPECT_FALSE(texts.impossible);
        EXPECT_EQ(texts.info, "Ada Lovelace was born on \nSunday, December 10, 1815.\n"
                              "Astrological sign: Sagittarius");
        EXPECT_EQ(texts.today, "Age: 76483 days old.\n");
        EXPECT_EQ(texts.nextCaption, "Next Birthday...");
        EXPECT_EQ(texts.next, "Age: 210 years or 76702 days old.\n");
    }
}

TEST(StatisticsTexts, AnniversaryOfMay1990SeenOnItsDayLooksToTheNextYear)
{
    const BdayEntry entry = MakeEntry("Wedding", "Ours", 1990, 5, 5, 'A');
    const StatisticsTexts texts = TextsAt(entry, k5May2025);
    EXPECT_FALSE(texts.impossible);
    EXPECT_EQ(texts.info, "Wedding Ours\noccurred on Saturday, May 5, 1990.");
    EXPECT_EQ(texts.today, "Event occurred 12784 days ago.\n");
    EXPECT_EQ(texts.nextCaption, "Next Anniversary...");
    EXPECT_EQ(texts.next, "Will have occurred\n36 years or 13149 days ago.\n");
    EXPECT_EQ(13149, StampOf({2026, 5, 5}).day - entry.stamp.day);
}

TEST(StatisticsTexts, EntryWithoutAKindIsImpossibleAndHasNoTexts)
{
    const StatisticsTexts texts = TextsAt(MakeEntry("Odd", "Slot", 2000, 1, 1, '-'), k5May2025);
    EXPECT_TRUE(texts.impossible);
    EXPECT_EQ(texts.info, "");
    EXPECT_EQ(texts.today, "");
    EXPECT_EQ(texts.nextCaption, "");
    EXPECT_EQ(texts.next, "");
}

TEST(StatisticsTexts, NamesFillingTheirFieldsWithoutTerminatorStopAtTheFieldsEnd)
{
    BdayEntry person = MakeEntry("", "", 2015, 5, 6);
    std::memset(person.firstName, 'F', sizeof person.firstName);
    std::memset(person.lastName, 'L', sizeof person.lastName);
    BdayEntry anniversary = person;
    anniversary.isCurrent = 0;
    anniversary.isAnniversary = 1;
    const std::string names = std::string(20, 'F') + " " + std::string(20, 'L');
    EXPECT_EQ(TextsAt(person, k5May2025).info,
              names + " was born on \nWednesday, May 6, 2015.\nAstrological sign: Taurus");
    EXPECT_EQ(TextsAt(anniversary, k5May2025).info,
              names + "\noccurred on Wednesday, May 6, 2015.");
}

TEST(StatisticsTexts, LifeSourceWithoutTerminatorShowsItsFirstThirtyFiveCharacters)
{
    BookSettings settings = DefaultSettings();
    for (size_t i = 0; i < sizeof settings.lifeSource; ++i) {
        settings.lifeSource[i] = static_cast<char>('a' + i % 26);
    }
    const std::string shown = "(according to abcdefghijklmnopqrstuvwxyzabcdefghi).";
    const StatisticsTexts texts = TextsAt(MakeEntry("A", "B", 2015, 5, 6), k5May2025, settings);
    EXPECT_EQ(texts.today.substr(texts.today.find("\n(")), "\n" + shown);
    EXPECT_EQ(texts.next.substr(texts.next.find("\n(")), "\n" + shown);
}

// A birthday without a year shows its day, month and sign and the next time it comes, and says
// the year is not known where the ages would stand; an earlier import marked one by its notes.
TEST(StatisticsTexts, ADateWithoutAYearTellsNoAge)
{
    BdayEntry marked = MakeEntry("Mia", "May");
    ASSERT_TRUE(SetYearlessDate(marked, 5, 17));
    const BdayEntry imported = WithNotes(MakeEntry("Mia", "May", 0, 5, 17), "Year unknown");
    const BdayEntry importedThenNoted =
        WithNotes(MakeEntry("Mia", "May", 0, 5, 17), "Year unknown\r\nlikes tea");
    for (const BdayEntry& entry : {marked, imported, importedThenNoted}) {
        const StatisticsTexts texts = TextsAt(entry, k5May2025);
        EXPECT_EQ(texts.info,
                  "Mia May was born on \nMay 17, year unknown.\nAstrological sign: Taurus");
        EXPECT_EQ(texts.today, "Age unknown: the year of\nbirth is not known.\n");
        EXPECT_EQ(texts.nextCaption, "Next Birthday...");
        EXPECT_EQ(texts.next, "On Saturday, May 17, 2025.\nAge unknown.\n");
    }

    BdayEntry leapDay = MakeEntry("Leo", "Leap", 'A');
    ASSERT_TRUE(SetYearlessDate(leapDay, 2, 29));
    const StatisticsTexts anniversary = TextsAt(leapDay, k5May2025);
    EXPECT_EQ(anniversary.info, "Leo Leap\noccurred on February 29, year unknown.");
    EXPECT_EQ(anniversary.today, "Years unknown: the year it\noccurred is not known.\n");
    EXPECT_EQ(anniversary.next, "On Sunday, March 1, 2026.\nYears unknown.\n");

    // Year 0 itself, 1 BC, keeps its meaning when nothing marks it.
    const BdayEntry yearZero = WithNotes(MakeEntry("Old", "One", 0, 5, 17), "Year unknown to me");
    EXPECT_EQ(TextsAt(yearZero, k5May2025).today.rfind("Age:       739", 0), 0u)
        << TextsAt(yearZero, k5May2025).today;
}

// A month, day or year no editor writes comes from a damaged file, and so does a day its month
// never has: the texts say the date is invalid, with its numbers, and count no age from it.
TEST(StatisticsTexts, DamagedDatesShowAsInvalidAndCountNoAge)
{
    struct Case
    {
        const char* name;
        int32_t year, month, day;
        const char* numbers;
        int32_t hour = 0;
    };
    const Case kCases[] = {
        // clang-format off
        {"month 0",                    2015,  0,  6, "day 6,\nmonth 0, year 2015."},
        {"month 13",                   2015, 13,  6, "day 6,\nmonth 13, year 2015."},
        {"month 102, a weekday's id",  2015, 102, 6, "day 6,\nmonth 102, year 2015."},
        {"month of the lowest int32",  2015, INT32_MIN, 6, "day 6,\nmonth -2147483648, year 2015."},
        {"year past the calendar",     2147483647, 5, 6, "day 6,\nmonth 5, year 2147483647."},
        {"year before the calendar",   -4001, 5, 6, "day 6,\nmonth 5, year -4001."},
        {"day 0",                      2015,  5,  0, "day 0,\nmonth 5, year 2015."},
        {"day 32",                     2015,  5, 32, "day 32,\nmonth 5, year 2015."},
        {"30 February",                2015,  2, 30, "day 30,\nmonth 2, year 2015."},
        {"31 April",                   1990,  4, 31, "day 31,\nmonth 4, year 1990."},
        {"30 February, year 0",           0,  2, 30, "day 30,\nmonth 2, year 0."},
        {"30 February, no year",          0,  2, 30, "day 30,\nmonth 2, year 0.", kYearlessHour},
        // clang-format on
    };
    for (const Case& c : kCases) {
        BdayEntry entry = MakeEntry("A", "B", 2015, 5, 6);
        entry.date = DateFields{c.year, c.month, c.day, c.hour, 0, 0, 0};
        const StatisticsTexts person = TextsAt(entry, k5May2025);
        EXPECT_EQ(person.info, std::string("A B was born on \nan invalid date: ") + c.numbers)
            << c.name;
        EXPECT_EQ(person.today, "No age: invalid date.\n") << c.name;
        EXPECT_EQ(person.nextCaption, "Next Birthday...") << c.name;
        EXPECT_EQ(person.next, "No age: invalid date.\n") << c.name;

        entry.isCurrent = 0;
        entry.isAnniversary = 1;
        const StatisticsTexts anniversary = TextsAt(entry, k5May2025);
        EXPECT_EQ(anniversary.today, "No years: invalid date.\n") << c.name;
        EXPECT_EQ(anniversary.nextCaption, "Next Anniversary...") << c.name;
    }
}

// The year comes from the caller, and the last one an int32 holds has a next one too: the
// texts wrap as the machine's arithmetic does rather than being undefined (found by fuzzing).
TEST(StatisticsTexts, TheLastYearOfAnInt32StillHasTexts)
{
    const BdayEntry entry = MakeEntry("A", "B", 2015, 5, 6);
    DateStamp now;
    now.day = INT32_MAX;
    const StatisticsTexts texts = ComputeStatisticsTexts(entry, DefaultSettings(), now, INT32_MAX);
    EXPECT_EQ(texts.next.rfind("Age:       ", 0), 0u) << texts.next;
}
