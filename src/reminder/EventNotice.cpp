// SPDX-License-Identifier: GPL-3.0-or-later
#include "reminder/EventNotice.h"

#include "assets/StringTable.h"
#include "book/EntryDate.h"
#include "book/EntryKind.h"
#include "calendar/CalendarNames.h"
#include "calendar/DateStamp.h"
#include "reminder/DueCheck.h"
#include "text/Cp1252.h"

#include <cstdio>
#include <optional>
#include <string_view>

namespace {

// A notification server shows a few lines; the missed-events window holds the rest.
constexpr size_t kMissedLinesShown = 5;

std::string Names(const BdayEntry& entry)
{
    const std::string first = MaskControls(FieldText(entry.firstName));
    const std::string last = MaskControls(FieldText(entry.lastName));
    return first.empty() || last.empty() ? first + last : first + ' ' + last;
}

std::string Counted(int64_t count, const char* one, const char* many)
{
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

std::string WhenFromToday(int32_t eventDay, int32_t today)
{
    const int64_t days = int64_t{eventDay} - today;
    if (days == 0) {
        return "today";
    }
    if (days == 1) {
        return "tomorrow";
    }
    return "in " + Counted(days, "day", "days");
}

std::string NameOf(int id)
{
    const char* name = FindString(id);
    return name != nullptr ? name : "?";
}

// "Thursday, June 13, 2024", as the statistics write a date.
std::string LongDate(int32_t dayNumber)
{
    DateStamp stamp;
    stamp.day = dayNumber;
    const DateFields date = DateOfDay(dayNumber);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %s %ld, %ld",
                  NameOf(WeekdayNameId(stamp.DayOfWeek())).c_str(),
                  NameOf(MonthNameId(date.month)).c_str(), long{date.day}, long{date.year});
    return text;
}

// The age or the years the occurrence marks; "" for one that marks none: the date itself, one
// before it, or a date whose year is not known or is invalid.
std::string YearsMarked(EntryKind kind, const std::optional<int64_t>& marked)
{
    if (!marked || *marked <= 0) {
        return "";
    }
    const int64_t years = *marked;
    switch (kind) {
    case EntryKind::Current:
        return "turns " + std::to_string(years);
    case EntryKind::Historical:
        return Counted(years, "year", "years") + " since the birth";
    case EntryKind::Anniversary:
    case EntryKind::None:
        return Counted(years, "year", "years");
    }
    return "";
}

} // namespace

EventNotice UpcomingNotice(const BdayEntry& entry, int32_t eventDay, int32_t today)
{
    const EntryKind kind = KindOf(entry);
    std::string summary = Names(entry);
    // An entry of no kind is listed as an anniversary, and so it is named here.
    if (kind == EntryKind::Anniversary || kind == EntryKind::None) {
        summary += summary.empty() ? "Anniversary " : " anniversary ";
    } else {
        summary += summary.empty() ? "Birthday " : "'s birthday ";
    }
    summary += WhenFromToday(eventDay, today);
    std::string body = LongDate(eventDay);
    const std::string years = YearsMarked(kind, YearsMarkedIn(entry, DateOfDay(eventDay).year));
    if (!years.empty()) {
        body += '\n' + years;
    }
    return {summary, body};
}

EventNotice MissedNotice(const std::vector<MissedEvent>& events)
{
    EventNotice notice;
    notice.summary = Counted(static_cast<int64_t>(events.size()), "event", "events") +
                     " while Datelark was closed";
    for (size_t i = 0; i < events.size() && i < kMissedLinesShown; ++i) {
        notice.body += (i == 0 ? "" : "\n") + MissedLine(events[i]);
    }
    if (events.size() > kMissedLinesShown) {
        notice.body += "\nand " + std::to_string(events.size() - kMissedLinesShown) + " more";
    }
    return notice;
}

std::string NextEventSummary(const BdayDoc& book, int32_t today)
{
    const int32_t year = DateOfDay(today).year;
    bool found = false;
    int32_t nextDay = 0;
    BdayEntry next;
    int16_t slot = 0;
    BdayEntry entry;
    for (int16_t more = book.GetEntry(EntryQuery::First, slot, entry); more != 0;
         more = book.GetEntry(EntryQuery::Next, slot, entry)) {
        int32_t eventDay = 0;
        if (NextOccurrenceDay(year, entry.date.month, entry.date.day, today, eventDay) &&
            (!found || eventDay < nextDay)) {
            found = true;
            nextDay = eventDay;
            next = entry;
        }
    }
    return found ? UpcomingNotice(next, nextDay, today).summary : "";
}
