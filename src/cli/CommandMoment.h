// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calendar/Clock.h"

#include <cstdint>
#include <optional>

// The moment a command runs at, installed as the clock until the object ends: the one --now
// gave, or else the clock's reading when the command began. Every reading of the day and the
// year then agrees, also in a run that crosses midnight of New Year's Eve.
class CommandMoment
{
public:
    // The last year --now may name: the calendar ends with the year 4000, and every command
    // answers from the next occurrence of each date, which a moment in 4000 may leave past
    // the end, so that half an answer would come without a word.
    static constexpr int32_t kLastMomentYear = 3999;

    // Installs the moment of nowText, a local "YYYY-MM-DD HH:MM:SS", or with nowText nullptr
    // the current one. False, after a usage error "--now wants a local time ...", when the text
    // names no moment or one after kLastMomentYear; nothing is installed then.
    bool Install(const char* command, const char* nowText);

private:
    FixedClock m_clock{0};
    std::optional<ScopedClock> m_installed;
};
