#include "calendar/DateStamp.h"

#include "calendar/Clock.h"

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

// Indexed [leap][month]; column 0 is unused so that the month indexes directly.
constexpr int32_t kMonthLength[2][13] = {
    {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};
constexpr int32_t kDaysBeforeMonth[2][13] = {
    {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
    {0, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335},
};

// Offset of each year of a four-year block whose first year is the leap year, less one for the
// years after it so that they add the day of month itself rather than day - 1.
constexpr int32_t kBlockYearStart[4] = {-1, 365, 730, 1'095};

} // namespace

static_assert(kCenturyStart[1] == 25 * kDaysPer4Years);
static_assert(kCenturyStart[2] - kCenturyStart[1] == kCenturyStart[1] - 1);
static_assert(kDaysPer400Years == kCenturyStart[3] + kCenturyStart[1] - 1);
static_assert(kDaysBeforeMonth[0][12] + kMonthLength[0][12] == kDaysPerYear);
static_assert(kDaysBeforeMonth[1][12] + kMonthLength[1][12] == kDaysPerYear + 1);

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

    const int32_t y = fields.year - kFirstYear; // [0, 8000]
    day = (y / 400) * kDaysPer400Years;         // [0, 2'921'940]
    const int32_t century = (y % 400) / 100;    // [0, 3]; century 0 starts with a leap year
    day += kCenturyStart[century];              // [0, 2'921'940]
    const int32_t y100 = y % 100;               // [0, 99]
    const int32_t y4 = y % 4;                   // [0, 3]

    int32_t rest = 0;
    if (century != 0 && y100 < 4) {
        // The century year and the three after it, none of them leap.
        if (IsBadDay(0, month, dayOfMonth)) {
            return 1;
        }
        rest = y100 * kDaysPerYear + kDaysBeforeMonth[0][month] + dayOfMonth - 1; // [0, 1'459]
    } else {
        const int16_t leap = static_cast<int16_t>(y4 == 0);
        if (IsBadDay(leap, month, dayOfMonth)) {
            return 1;
        }
        // Past the first four years the block count assumes a 29 February the century year lacked.
        const int32_t correction = century == 0 ? 0 : -1;                // [-1, 0]
        const int32_t blocks = (y100 / 4) * kDaysPer4Years + correction; // [-1, 35'064]
        const int32_t yearStart = blocks + kBlockYearStart[y4];          // [-1, 36'159]
        rest = yearStart + kDaysBeforeMonth[leap][month] + dayOfMonth;   // [0, 36'524]
    }
    day += rest; // [0, 2'922'305]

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
    // Narrowed on purpose: every local count before the year 5'000'000 fits.
    day = static_cast<int32_t>(seconds / kSecondsPerDay + kUnixEpochDay); // [2'180'498, ...)
    const int64_t secondOfDay = seconds % kSecondsPerDay;                 // [0, 86'399]
    ms = static_cast<int32_t>(secondOfDay * kMsPerSecond);                // [0, 86'399'000]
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
