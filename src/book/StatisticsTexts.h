// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/BdayEntry.h"
#include "book/BookSettings.h"
#include "calendar/DateStamp.h"
#include "text/Catalogue.h"

#include <cstdint>
#include <string>

// The caption of the statistics window when the user opens it; an announcement has its own.
inline constexpr const char* kStatisticsCaption = Catalogue::Mark("Statistical Information");

// The texts the statistics window shows for one entry, Windows-1252.
struct StatisticsTexts
{
    bool impossible = false; // no kind word set: "Impossible Entry Type", no texts
    std::string info;        // text 417: the date with its weekday (and sign, for persons)
    std::string today;       // text 422: the age today, and the time left for current persons
    std::string nextCaption; // caption of group box 421
    std::string next;        // text 418: at the next birthday or anniversary
};

// One of the texts: the name the companion gives it in JSON, and the member that holds it.
struct StatisticsText
{
    const char* name;
    std::string StatisticsTexts::*text;
};

// The texts as the statistics window shows them, top to bottom. The companion prints and names
// them from this table, and the tests expect them by it.
inline constexpr StatisticsText kStatisticsTextOrder[] = {
    {"info", &StatisticsTexts::info},
    {"today", &StatisticsTexts::today},
    {"nextCaption", &StatisticsTexts::nextCaption},
    {"next", &StatisticsTexts::next},
};

// now is the current local moment (DateStamp::SetNow) and currentYear the current local
// calendar year; both are parameters so that every caller sees the same texts for a moment.
StatisticsTexts ComputeStatisticsTexts(const BdayEntry& entry, const BookSettings& settings,
                                       const DateStamp& now, int32_t currentYear);
