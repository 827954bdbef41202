// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/Clock.h"

#include <chrono>
#include <ctime>

// A 32-bit time_t would stop every local-time reading in January 2038.
static_assert(sizeof(std::time_t) >= sizeof(int64_t), "64-bit time_t required");

namespace {

class SystemClock final : public Clock
{
public:
    int64_t UtcSeconds() const override
    {
        const auto now = std::chrono::system_clock::now();
        return std::chrono::floor<std::chrono::seconds>(now.time_since_epoch()).count();
    }
};

const SystemClock kSystemClock;
const Clock* g_installed = nullptr;

int32_t YearOfDaySeconds(int64_t seconds)
{
    const std::chrono::sys_seconds moment{std::chrono::seconds{seconds}};
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(moment)};
    return static_cast<int32_t>(static_cast<int>(date.year()));
}

// Reads count decimal digits; the caller has checked nothing, so a short text stops at its
// terminator, which is no digit.
bool ReadDigits(const char*& text, int count, int32_t& value)
{
    value = 0;
    for (int i = 0; i < count; ++i, ++text) {
        if (*text < '0' || *text > '9') {
            return false;
        }
        value = value * 10 + (*text - '0'); // [0, 9'999]
    }
    return true;
}

bool ReadChar(const char*& text, char expected)
{
    if (*text != expected) {
        return false;
    }
    ++text;
    return true;
}

bool IsLeapYear(int32_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int32_t DaysInMonth(int32_t year, int32_t month)
{
    constexpr int32_t kLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kLength[month - 1];
}

struct WallClock
{
    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

bool ReadWallClock(const char* text, WallClock& wall)
{
    return ReadDigits(text, 4, wall.year) && ReadChar(text, '-') &&
           ReadDigits(text, 2, wall.month) && ReadChar(text, '-') &&
           ReadDigits(text, 2, wall.day) && ReadChar(text, ' ') && ReadDigits(text, 2, wall.hour) &&
           ReadChar(text, ':') && ReadDigits(text, 2, wall.minute) && ReadChar(text, ':') &&
           ReadDigits(text, 2, wall.second) && *text == '\0';
}

bool IsValidWallClock(const WallClock& wall)
{
    return wall.month >= 1 && wall.month <= 12 && wall.day >= 1 &&
           wall.day <= DaysInMonth(wall.year, wall.month) && wall.hour <= 23 && wall.minute <= 59 &&
           wall.second <= 59;
}

} // namespace

const Clock& Clock::Current()
{
    return g_installed != nullptr ? *g_installed : kSystemClock;
}

void Clock::Install(const Clock* clock)
{
    g_installed = clock;
}

ScopedClock::ScopedClock(const Clock& clock) : m_previous(g_installed)
{
    Clock::Install(&clock);
}

ScopedClock::~ScopedClock()
{
    Clock::Install(m_previous);
}

LocalTime ToLocalTime(int64_t utcSeconds)
{
    const std::time_t time = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) {
        // Only a moment beyond the C library's years fails; reading it as UTC beats no reading.
        return LocalTime{utcSeconds, YearOfDaySeconds(utcSeconds)};
    }
    // tm_gmtoff is the whole offset at that moment, daylight saving included.
    return LocalTime{utcSeconds + int64_t{local.tm_gmtoff}, local.tm_year + 1900};
}

LocalTime LocalNow()
{
    return ToLocalTime(Clock::Current().UtcSeconds());
}

int32_t CurrentLocalYear()
{
    return LocalNow().year;
}

bool ParseLocalMoment(const char* text, int64_t& utcSeconds)
{
    WallClock wall;
    if (text == nullptr || !ReadWallClock(text, wall) || !IsValidWallClock(wall)) {
        return false;
    }
    std::tm local{};
    local.tm_year = wall.year - 1900;
    local.tm_mon = wall.month - 1;
    local.tm_mday = wall.day;
    local.tm_hour = wall.hour;
    local.tm_min = wall.minute;
    local.tm_sec = wall.second;
    local.tm_isdst = -1; // let the zone's rules pick standard or daylight time
    local.tm_wday = -1;  // mktime's -1 is also a real moment; a filled weekday tells success
    const std::time_t time = std::mktime(&local);
    if (local.tm_wday == -1) {
        return false;
    }
    // A time skipped by a switch to daylight saving comes back moved; it names no moment.
    if (local.tm_hour != wall.hour || local.tm_min != wall.minute || local.tm_mday != wall.day) {
        return false;
    }
    utcSeconds = static_cast<int64_t>(time);
    return true;
}
