// SPDX-License-Identifier: GPL-3.0-or-later
#include "reminder/MissedEvents.h"

#include "assets/StringTable.h"
#include "book/EntryDate.h"
#include "calendar/CalendarNames.h"
#include "calendar/DateStamp.h"
#include "calendar/Occurrence.h"
#include "reminder/DueCheck.h"
#include "text/Catalogue.h"
#include "text/Cp1252.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

// The two names with one blank between them, or the one that is there.
void AppendNames(std::string& line, const MissedEvent& event)
{
    line += MaskControls(event.firstName);
    if (!event.firstName.empty() && !event.lastName.empty()) {
        line += ' ';
    }
    line += MaskControls(event.lastName);
}

std::string WeekdayAbbreviation(int32_t dayNumber)
{
    DateStamp stamp;
    stamp.day = dayNumber;
    const char* name = FindString(WeekdayNameId(stamp.DayOfWeek()));
    return name != nullptr ? std::string(std::string_view(name).substr(0, 3)) : "?";
}

// "Tuesday, December 15, 2026".
std::string WrittenDay(int32_t dayNumber)
{
    DateStamp stamp;
    stamp.day = dayNumber;
    const DateFields date = DateOfDay(dayNumber);
    const char* weekday = FindString(WeekdayNameId(stamp.DayOfWeek()));
    const char* month = FindString(MonthNameId(date.month));
    return Catalogue::TrWith("%1, %2 %3, %4",
                             {Catalogue::Tr(weekday != nullptr ? weekday : "?"),
                              Catalogue::Tr(month != nullptr ? month : "?"),
                              std::to_string(date.day), std::to_string(date.year)});
}

std::string IsoDay(int32_t dayNumber)
{
    const DateFields date = DateOfDay(dayNumber);
    char day[40]; // room for any int32 fields, though day numbers keep the year to four digits
    std::snprintf(day, sizeof day, "%04ld-%02ld-%02ld", long{date.year}, long{date.month},
                  long{date.day});
    return WeekdayAbbreviation(dayNumber) + ' ' + day;
}

} // namespace

void AddMissedOccurrences(const BdayEntry& entry, int16_t slot, const BookSettings& settings,
                          int32_t lastCheck, int32_t today, std::vector<MissedEvent>& out)
{
    if (lastCheck <= 0 || int64_t{today} - lastCheck < 2 || !IsKindAnnounced(entry, settings)) {
        return; // nothing known, no day between the two passes, or a kind never announced
    }
    const int32_t lastYear = DateOfDay(today - 1).year;
    const int32_t firstYear =
        std::max(DateOfDay(lastCheck + 1).year, lastYear - kMissedYearsMost + 1);
    for (int32_t year = firstYear; year <= lastYear; ++year) {
        int32_t eventDay = 0;
        if (!OccurrenceDay(year, entry.date.month, entry.date.day, eventDay)) {
            return; // month and day make no date in any year
        }
        // A window reaching back to the last pass had that pass inside it, which announced
        // the event or, like the pass itself, stays silent about it.
        if (eventDay <= lastCheck || eventDay >= today ||
            WindowStartDay(eventDay, settings) <= lastCheck) {
            continue;
        }
        out.push_back({eventDay, slot, std::string(FieldText(entry.firstName)),
                       std::string(FieldText(entry.lastName)), KindOf(entry),
                       YearsMarkedIn(entry, year), NoYearsText(entry)});
    }
}

std::vector<MissedEvent> FindMissedEvents(const BdayDoc& book, const BookSettings& settings,
                                          int32_t lastCheck, int32_t today)
{
    std::vector<MissedEvent> missed;
    int16_t slot = 0;
    BdayEntry entry;
    for (int16_t found = book.GetEntry(EntryQuery::First, slot, entry); found != 0;
         found = book.GetEntry(EntryQuery::Next, slot, entry)) {
        AddMissedOccurrences(entry, slot, settings, lastCheck, today, missed);
    }
    std::sort(missed.begin(), missed.end(), [](const MissedEvent& a, const MissedEvent& b) {
        return a.eventDay != b.eventDay ? a.eventDay < b.eventDay : a.slot < b.slot;
    });
    return missed;
}

std::string MissedLine(const MissedEvent& event, std::string_view separator, MissedDate date)
{
    std::string line =
        date == MissedDate::Iso ? IsoDay(event.eventDay) : WrittenDay(event.eventDay);
    line += separator;
    AppendNames(line, event);
    line += separator;
    const bool anniversary = event.kind == EntryKind::Anniversary;
    if (event.years) {
        const long years = static_cast<long>(*event.years);
        line += anniversary
                    ? Catalogue::TrPlural("anniversary, %n years", "anniversary, %n year", years)
                    : Catalogue::TrPlural("birthday, %n years", "birthday, %n year", years);
    } else {
        const char* phrase =
            anniversary ? Catalogue::Mark("anniversary, %1") : Catalogue::Mark("birthday, %1");
        line += Catalogue::TrWith(phrase, {Catalogue::Tr(event.noYears)});
    }
    return line;
}
