// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A book whose events cover the corners of the calendar export, and what independent readers
// of a calendar should find for it.

#include "book/BdayDoc.h"
#include "book/BookFiles.h"
#include "calendar/Clock.h"
#include "calendar/DateStamp.h"
#include "calendar/Occurrence.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// Text in the test is UTF-8; the book holds Windows-1252.
inline std::string Cp1252(std::string_view utf8)
{
    std::string out;
    EXPECT_TRUE(Utf8ToCp1252(utf8, out)) << utf8;
    return out;
}

inline BdayEntry MakeEntry(std::string_view first, std::string_view last, DateFields date,
                           char kind, std::string_view notes = {})
{
    BdayEntry entry;
    SetFieldText(entry.firstName, Cp1252(first));
    SetFieldText(entry.lastName, Cp1252(last));
    SetFieldText(entry.notes, Cp1252(notes));
    entry.date = date;
    entry.stamp.SetFromFields(date);
    entry.isCurrent = kind == 'C';
    entry.isHistorical = kind == 'H';
    entry.isAnniversary = kind == 'A';
    return entry;
}

// 255 characters that are two or three bytes each in UTF-8, so that folding meets them.
inline std::string LongNotes()
{
    std::string notes;
    while (notes.size() < 255) {
        notes += Cp1252("Größe € Ærø, café; ");
    }
    notes.resize(255);
    return notes;
}

struct Planned
{
    int16_t slot;
    BdayEntry entry;
    const char* summary;
    std::string description; // UTF-8
    const char* start;       // the first day of the series
    const char* alarm;       // nullptr: none
};

// Three days' notice with the check at noon: the alarm comes at noon three days before.
// Historical persons are not announced.
inline std::vector<Planned> PlannedEvents()
{
    const std::string longNotes = LongNotes();
    return {
        // clang-format off
        {0, MakeEntry("Ann", "Adams", {1985, 4, 12}, 'C', "Tea, not coffee; no nuts\r\nCall at 9\\10"),
         "Ann Adams's birthday", "Born 12 April 1985\n\nTea, not coffee; no nuts\nCall at 9\\10",
         "1985-04-12", "-P2DT12H"},
        {3, MakeEntry("Leap", "Day", {1996, 2, 29}, 'C'),
         "Leap Day's birthday", "Born 29 February 1996", "1996-02-29", "-P2DT12H"},
        {4, MakeEntry("Julia", "Caesaris", {-44, 3, 15}, 'H'),
         "Julia Caesaris's birthday", "Born 15 March -44 (45 BC)", "0001-03-15", nullptr},
        {5, MakeEntry("Zero", "Leap", {0, 2, 29}, 'C', "Truly year 0"),
         "Zero Leap's birthday", "Born 29 February 0 (1 BC)\n\nTruly year 0", "0004-02-29", "-P2DT12H"},
        {7, MakeEntry("Wedding", "Brown & Lee", {1990, 5, 5}, 'A', "Hall; 5 p.m., garden"),
         "Wedding Brown & Lee anniversary", "Since 5 May 1990\n\nHall; 5 p.m., garden",
         "1990-05-05", "-P2DT12H"},
        {9, MakeEntry("ÀÉÎÕÜàéîõüÇçÑñÅåØøß", "Ünterschütz-Ødegård", {1970, 1, 1}, 'C', Cp1252ToUtf8(longNotes)),
         "ÀÉÎÕÜàéîõüÇçÑñÅåØøß Ünterschütz-Ødegård's birthday",
         "Born 1 January 1970\n\n" + Cp1252ToUtf8(longNotes), "1970-01-01", "-P2DT12H"},
        {30, MakeEntry("Leap", "Common", {1999, 2, 29}, 'C'),
         "Leap Common's birthday", "Born 29 February 1999", "2000-02-29", "-P2DT12H"},
        {40, MakeEntry("No", "Kind", {2000, 6, 1}, '-'),
         "No Kind anniversary", "Since 1 June 2000", "2000-06-01", nullptr},
        // clang-format on
    };
}

inline std::string IsoDate(int32_t dayNumber)
{
    using namespace std::chrono;
    const year_month_day date{sys_days{days{int64_t{dayNumber} - kUnixEpochDay}}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

inline std::string Json(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The day the reminder gives each event in the next ten years and in 2100, a common year that
// a rule counting every fourth year a leap year would get wrong.
inline std::string ExpectedJson(const std::vector<Planned>& planned)
{
    std::vector<int32_t> years;
    for (int32_t year = CurrentLocalYear(); year < CurrentLocalYear() + 10; ++year) {
        years.push_back(year);
    }
    years.push_back(2100);
    std::string json = "[";
    for (const Planned& item : planned) {
        json += json.size() > 1 ? ",\n" : "\n";
        json +=
            "{\"summary\": " + Json(item.summary) + ", \"description\": " + Json(item.description) +
            ", \"start\": " + Json(item.start) +
            ", \"alarm\": " + (item.alarm != nullptr ? Json(item.alarm) : "null") + ", \"days\": {";
        for (const int32_t year : years) {
            int32_t day = 0;
            EXPECT_TRUE(OccurrenceDay(year, item.entry.date.month, item.entry.date.day, day));
            json += (year == years.front() ? "\"" : ", \"") + std::to_string(year) +
                    "\": " + Json(IsoDate(day));
        }
        json += "}}";
    }
    return json + "\n]\n";
}

inline void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const std::string& path)
{
    const std::vector<uint8_t> bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}
