// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandMoment.h"

#include "cli/CliOptions.h"

bool CommandMoment::Install(const char* command, const char* nowText)
{
    int64_t utcSeconds = Clock::Current().UtcSeconds();
    if (nowText != nullptr && !ParseLocalMoment(nowText, utcSeconds)) {
        ReportUsageError("%s: --now wants a local time \"YYYY-MM-DD HH:MM:SS\", not '%s'", command,
                         nowText);
        return false;
    }
    if (nowText != nullptr && ToLocalTime(utcSeconds).year > kLastMomentYear) {
        ReportUsageError("%s: --now wants a local time before %d-01-01 00:00:00 (the calendar "
                         "ends with the year %d), not '%s'",
                         command, kLastMomentYear + 1, kLastMomentYear + 1, nowText);
        return false;
    }
    m_clock.Set(utcSeconds);
    m_installed.emplace(m_clock);
    return true;
}
