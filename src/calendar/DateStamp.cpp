// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/DateStamp.h"

#include "calendar/Clock.h"

#include <array>
#include <chrono>

namespace {

constexpr int32_t kFirstYear = -4000;
constexpr int32_t kLastYear = 4000;

constexpr int32_t kDaysPer400Years = 146'097;
constexpr int32_t kDaysPer4Years = 1'461;
constexpr int32_t kDaysPerYear = 365;
constexpr int32_t kSecondsPerDay = 86'400;
constexpr int32_t kMsPerHour = 3'600'000;
constexpr int32_t kMsPerMinute = 60'000;
constexpr int32_t kMsPerSecond = 1'000;

// Day of the 400-year cycle on which each century starts; only the first century has a
// 29 February in its century year.
constexpr int32_t kCenturyStart[4] = {0, 36'525, 73'049, 109'573};

// Day of a four-year block on which each of its years starts; the block opens with its leap year.
constexpr int32_t kBlockYearStart[4] = {0, 366, 731, 1'096};

// Indexed [leap][month]; column 0 is unused so that the month indexes directly.
constexpr int32_t kMonthLength[2][13] = {
    {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};
constexpr int32_t kDaysBeforeMonth[2][13] = {
    {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
    {0, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335},
};

struct MonthOfYear
{
    int32_t length;
    int32_t daysBefore;
};

// The two month tables side by side, so that a conversion finds both numbers in one place.
constexpr auto kMonthsOfYear = [] {
    std::array<std::array<MonthOfYear, 13>, 2> months{};
    for (size_t leap = 0; leap < 2; ++leap) {
        for (size_t month = 0; month < 13; ++month) {
            months[leap][month] = {kMonthLength[leap][month], kDaysBeforeMonth[leap][month]};
        }
    }
    return months;
}();

struct CycleYear
{
    int32_t start; // day of the 400-year cycle on which the year starts
    int16_t leap;
};

// yearOfCycle in [0, 399]. Counts by centuries, then by four-year blocks within the century.
constexpr CycleYear CycleYearOf(int32_t yearOfCycle)
{
    const int32_t century = yearOfCycle / 100; // [0, 3]; century 0 starts with a leap year
    const int32_t y100 = yearOfCycle % 100;    // [0, 99]
    const int32_t y4 = yearOfCycle % 4;        // [0, 3]
    if (y100 < 4 && century != 0) {
        // The century year and the three after it, none of them leap.
        return {kCenturyStart[century] + y100 * kDaysPerYear, 0}; // [36'525, 110'668]
    }
    // Past the first four years the block count assumes a 29 February the century year lacked.
    const int32_t correction = century == 0 ? 0 : -1;                // [-1, 0]
    const int32_t blocks = (y100 / 4) * kDaysPer4Years + correction; // [0, 35'064]
    return {kCenturyStart[century] + blocks + kBlockYearStart[y4],   // [0, 145'732]
            static_cast<int16_t>(y4 == 0)};
}

// The cycle's years worked out once, so that a conversion costs a division and two lookups.
constexpr std::array<CycleYear, 400> kCycleYears = [] {
    std::array<CycleYear, 400> years{};
    for (int32_t y = 0; y < 400; ++y) {
        years[static_cast<size_t>(y)] = CycleYearOf(y);
    }
    return years;
}();

} // namespace

static_assert(kCenturyStart[1] == 25 * kDaysPer4Years);
static_assert(kCenturyStart[2] - kCenturyStart[1] == kCenturyStart[1] - 1);
static_assert(kDaysPer400Years == kCenturyStart[3] + kCenturyStart[1] - 1);
static_assert(kDaysBeforeMonth[0][12] + kMonthLength[0][12] == kDaysPerYear);
static_assert(kDaysBeforeMonth[1][12] + kMonthLength[1][12] == kDaysPerYear + 1);
static_assert(kCycleYears[399].start + kDaysPerYear == kDaysPer400Years);
// Cycle years 100 and 300 (2100, 1900) are common; 0, 4 and 104 (2000, 2004, 2104) are leap.
static_assert(kCycleYears[100].leap == 0 && kCycleYears[300].leap == 0);
static_assert(kCycleYears[0].leap == 1 && kCycleYears[4].leap == 1 && kCycleYears[104].leap == 1);

int16_t DateStamp::IsBadYear(int32_t year)
{
    return static_cast<int16_t>(year < kFirstYear || year > kLastYear);
}

int16_t DateStamp::IsBadMonth(int32_t month)
{
    return static_cast<int16_t>(month < 1 || month > 12);
}

int16_t DateStamp::IsBadDay(int16_t leap, int32_t month, int32_t day)
{
    if (IsBadMonth(month)) {
        return 1;
    }
    return static_cast<int16_t>(day > kMonthLength[leap != 0][month]);
}

int16_t DateStamp::SetFromFields(const DateFields& fields)
{
    const int32_t month = fields.month;
    const int32_t dayOfMonth = fields.day;
    if (IsBadYear(fields.year) || IsBadMonth(month) || dayOfMonth < 1 || dayOfMonth > 31) {
        return 1;
    }

    const int32_t y = fields.year - kFirstYear;   // [0, 8000]
    const int32_t cycles = y / 400;               // [0, 20]
    const int32_t yearOfCycle = y - cycles * 400; // [0, 399]
    const CycleYear& year = kCycleYears[static_cast<size_t>(yearOfCycle)];
    const MonthOfYear& monthOfYear =
        kMonthsOfYear[static_cast<size_t>(year.leap)][static_cast<size_t>(month)];
    if (dayOfMonth > monthOfYear.length) { // IsBadDay, with the month already checked
        // Leaves what the count by cycles and centuries had reached when the day was found bad.
        day = cycles * kDaysPer400Years + kCenturyStart[yearOfCycle / 100]; // [0, 2'921'940]
        return 1;
    }
    const int32_t yearStart = cycles * kDaysPer400Years + year.start; // [0, 2'921'940]
    day = yearStart + monthOfYear.daysBefore + dayOfMonth - 1;        // [0, 2'922'305]

    // Unsigned so that absurd time fields wrap instead of overflowing; they are never checked.
    const uint32_t msOfDay = static_cast<uint32_t>(fields.hour) * uint32_t{kMsPerHour} +
                             static_cast<uint32_t>(fields.minute) * uint32_t{kMsPerMinute} +
                             static_cast<uint32_t>(fields.second) * uint32_t{kMsPerSecond} +
                             static_cast<uint32_t>(fields.millisecond);
    ms = static_cast<int32_t>(msOfDay);
    return 0;
}

void DateStamp::SetFromSeconds(int64_t seconds)
{
    // Floored, so that a moment before 1970 falls on its own day and not on the next one.
    int64_t days = seconds / kSecondsPerDay;
    int64_t secondOfDay = seconds % kSecondsPerDay; // (-86'400, 86'400)
    if (secondOfDay < 0) {
        secondOfDay += kSecondsPerDay; // [0, 86'399]
        --days;
    }
    // Narrowed on purpose: every local count of the years -5'000'000 to 5'000'000 fits.
    day = static_cast<int32_t>(days + kUnixEpochDay);
    ms = static_cast<int32_t>(secondOfDay * kMsPerSecond); // [0, 86'399'000]
}

void DateStamp::SetNow()
{
    SetFromSeconds(LocalNow().localSeconds);
}

int16_t DateStamp::DayOfWeek() const
{
    // day % 7 is negative for a negative day; adding 6 first keeps the sum from going below 0.
    return static_cast<int16_t>((day % 7 + 6) % 7); // [0, 12] before the last mod, then [0, 6]
}

DateFields DateStamp::TimeFields() const
{
    DateFields fields;
    fields.hour = ms / kMsPerHour;                      // [0, 23] for a clock stamp
    fields.minute = (ms % kMsPerHour) / kMsPerMinute;   // [0, 59]
    fields.second = (ms % kMsPerMinute) / kMsPerSecond; // [0, 59]
    fields.millisecond = ms % kMsPerSecond;             // [0, 999]
    return fields;
}

DateFields DateOfDay(int32_t dayNumber)
{
    using namespace std::chrono;
    const year_month_day date{sys_days{days{int64_t{dayNumber} - kUnixEpochDay}}};
    DateFields fields;
    fields.year = static_cast<int32_t>(static_cast<int>(date.year()));
    fields.month = static_cast<int32_t>(static_cast<unsigned>(date.month()));
    fields.day = static_cast<int32_t>(static_cast<unsigned>(date.day()));
    return fields;
}
