// SPDX-License-Identifier: GPL-3.0-or-later
// Any text as the companion's --now moment, read in a zone with daylight saving: a moment it
// accepts must read back, in local time, as the very date and time of day the text gave.

#include "calendar/Clock.h"
#include "calendar/DateStamp.h"
#include "fuzz/FuzzInput.h"

#include <cstdio>
#include <ctime>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    int64_t utc = 0;
    if (!ParseLocalMoment(text.c_str(), utc)) {
        return 0;
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    Require(std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &year, &month, &day, &hour,
                        &minute, &second) == 6);
    DateStamp expected;
    if (expected.SetFromFields(DateFields{year, month, day, hour, minute, second, 0}) != 0) {
        Require(year > 4000);
        return 0;
    }
    DateStamp read;
    read.SetFromSeconds(ToLocalTime(utc).localSeconds);
    Require(read.day == expected.day && read.ms == expected.ms);
    return 0;
}
