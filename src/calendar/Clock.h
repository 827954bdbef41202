// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The program's one source of the current moment. The system clock serves unless a test,
// or the command-line companion's --now, installs another.
class Clock
{
public:
    virtual ~Clock() = default;

    // Seconds since 1970-01-01 00:00 UTC.
    virtual int64_t UtcSeconds() const = 0;

    static const Clock& Current();
    // Installs clock for every later reading; nullptr restores the system clock. The caller
    // keeps ownership and keeps the clock alive while it is installed.
    static void Install(const Clock* clock);
};

// A clock that always reads the same moment; for tests and for a moment given on a command line.
class FixedClock : public Clock
{
public:
    explicit FixedClock(int64_t utcSeconds) : m_utcSeconds(utcSeconds) {}
    int64_t UtcSeconds() const override { return m_utcSeconds; }
    void Set(int64_t utcSeconds) { m_utcSeconds = utcSeconds; }
    void Advance(int64_t seconds) { m_utcSeconds += seconds; }

private:
    int64_t m_utcSeconds;
};

// Installs a clock for the lifetime of this object, then restores the one before.
class ScopedClock
{
public:
    explicit ScopedClock(const Clock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    const Clock* m_previous;
};

// The local reading of a moment by the process's time-zone rules (TZ), daylight saving included.
struct LocalTime
{
    int64_t localSeconds = 0; // seconds since 1970-01-01 00:00 of the local clock
    int32_t year = 0;         // the local calendar year
};

LocalTime ToLocalTime(int64_t utcSeconds);

// The current moment read from Clock::Current() in local time.
LocalTime LocalNow();
int32_t CurrentLocalYear();

// The UTC seconds of a local wall-clock moment ("YYYY-MM-DD HH:MM:SS"), resolving an hour that
// occurs twice by the zone's rules; false when the text is not such a moment.
bool ParseLocalMoment(const char* text, int64_t& utcSeconds);
