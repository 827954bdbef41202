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
    m_clock.Set(utcSeconds);
    m_installed.emplace(m_clock);
    return true;
}
