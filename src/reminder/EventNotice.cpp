// SPDX-License-Identifier: GPL-3.0-or-later
#include "reminder/EventNotice.h"

#include "assets/StringTable.h"
#include "book/EntryDate.h"
#include "book/EntryKind.h"
#include "calendar/CalendarNames.h"
#include "calendar/DateStamp.h"
#include "reminder/DueCheck.h"
#include "text/Catalogue.h"
#include "text/Cp1252.h"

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

// "Ann Adams's birthday in 3 days": one sentence for each kind, each day and whether the entry
// has names, so that a language puts its words in its own order and counts its own way.
std::string Summary(const std::string& names, bool anniversary, int32_t eventDay, int32_t today)
{
    const long days = static_cast<long>(int64_t{eventDay} - today);
    const char* sentence = nullptr;
    if (days == 0) {
        sentence = anniversary ? (names.empty() ? Catalogue::Mark("Anniversary today")
                                                : Catalogue::Mark("%1 anniversary today"))
                               : (names.empty() ? Catalogue::Mark("Birthday today")
                                                : Catalogue::Mark("%1's birthday today"));
    } else if (days == 1) {
        sentence = anniversary ? (names.empty() ? Catalogue::Mark("Anniversary tomorrow")
                                                : Catalogue::Mark("%1 anniversary tomorrow"))
                               : (names.empty() ? Catalogue::Mark("Birthday tomorrow")
                                                : Catalogue::Mark("%1's birthday tomorrow"));
    }
    if (sentence != nullptr) {
        return Catalogue::TrWith(sentence, {names});
    }
    std::string counted;
    if (anniversary) {
        counted = names.empty()
                      ? Catalogue::TrPlural("Anniversary in %n days", "Anniversary in %n day", days)
                      : Catalogue::TrPlural("%1 anniversary in %n days", "%1 anniversary in %n day",
                                            days);
    } else {
        counted =
            names.empty()
                ? Catalogue::TrPlural("Birthday in %n days", "Birthday in %n day", days)
                : Catalogue::TrPlural("%1's birthday in %n days", "%1's birthday in %n day", days);
    }
    // The count is in; the names go in last, so that nothing in them is read as a place.
    return Catalogue::TrWith(counted.c_str(), {names});
}

std::string NameOf(int id)
{
    const char* name = FindString(id);
    return name != nullptr ? Catalogue::Tr(name) : "?";
}

// "Thursday, June 13, 2024", as the statistics write a date.
std::string LongDate(int32_t dayNumber)
{
    DateStamp stamp;
    stamp.day = dayNumber;
    const DateFields date = DateOfDay(dayNumber);
    return Catalogue::TrWith(
        "%1, %2 %3, %4", {NameOf(WeekdayNameId(stamp.DayOfWeek())), NameOf(MonthNameId(date.month)),
                          std::to_string(date.day), std::to_string(date.year)});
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
        return Catalogue::TrWith("turns %1", {std::to_string(years)});
    case EntryKind::Historical:
        return Catalogue::TrPlural("%n years since the birth", "%n year since the birth",
                                   static_cast<long>(years));
    case EntryKind::Anniversary:
    case EntryKind::None:
        return Catalogue::TrPlural("%n years", "%n year", static_cast<long>(years));
    }
    return "";
}

} // namespace

EventNotice UpcomingNotice(const BdayEntry& entry, int32_t eventDay, int32_t today)
{
    const EntryKind kind = KindOf(entry);
    // An entry of no kind is listed as an anniversary, and so it is named here.
    const bool anniversary = kind == EntryKind::Anniversary || kind == EntryKind::None;
    const std::string summary = Summary(Names(entry), anniversary, eventDay, today);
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
    notice.summary =
        Catalogue::TrPlural("%n events while Datelark was closed",
                            "%n event while Datelark was closed", static_cast<long>(events.size()));
    for (size_t i = 0; i < events.size() && i < kMissedLinesShown; ++i) {
        notice.body += (i == 0 ? "" : "\n") + MissedLine(events[i]);
    }
    if (events.size() > kMissedLinesShown) {
        notice.body +=
            '\n' +
            Catalogue::TrWith("and %1 more", {std::to_string(events.size() - kMissedLinesShown)});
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
