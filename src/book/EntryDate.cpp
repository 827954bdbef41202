// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/EntryDate.h"

#include "calendar/DateStamp.h"
#include "text/Catalogue.h"
#include "text/Cp1252.h"

namespace {

constexpr int32_t kLeapYear = 0;

// The first line of the notes, where the earlier import put its words and the person may have
// written more below them.
bool HasYearUnknownNote(const BdayEntry& entry)
{
    const std::string_view notes = FieldText(entry.notes);
    if (notes.substr(0, kYearUnknownNote.size()) != kYearUnknownNote) {
        return false;
    }
    const std::string_view rest = notes.substr(kYearUnknownNote.size());
    return rest.empty() || rest[0] == '\r' || rest[0] == '\n';
}

bool IsDayOfSomeYear(int32_t month, int32_t day)
{
    DateStamp stamp;
    return stamp.SetFromFields(DateFields{kLeapYear, month, day, 0, 0, 0, 0}) == 0;
}

} // namespace

DateKind DateKindOf(const BdayEntry& entry)
{
    const DateFields& date = entry.date;
    // A 29 February of a common year is kept as the leap day it recurs on.
    if (DateStamp::IsBadYear(date.year) != 0 || DateStamp::IsBadMonth(date.month) != 0 ||
        !IsDayOfSomeYear(date.month, date.day)) {
        return DateKind::Invalid;
    }
    if (date.year == 0 && (date.hour == kYearlessHour || HasYearUnknownNote(entry))) {
        return DateKind::Yearless;
    }
    return DateKind::Dated;
}

bool SetYearlessDate(BdayEntry& entry, int32_t month, int32_t day)
{
    const DateFields date{kLeapYear, month, day, kYearlessHour, 0, 0, 0};
    DateStamp stamp;
    if (stamp.SetFromFields(DateFields{kLeapYear, month, day, 0, 0, 0, 0}) != 0) {
        return false;
    }
    entry.date = date;
    entry.stamp = stamp;
    return true;
}

std::optional<int64_t> YearsMarkedIn(const BdayEntry& entry, int32_t year)
{
    if (DateKindOf(entry) != DateKind::Dated || year < entry.date.year) {
        return std::nullopt;
    }
    return int64_t{year} - entry.date.year;
}

const char* NoYearsText(const BdayEntry& entry)
{
    switch (DateKindOf(entry)) {
    case DateKind::Yearless:
        return Catalogue::Mark("year unknown");
    case DateKind::Invalid:
        return kInvalidDateText;
    case DateKind::Dated:
        break;
    }
    return Catalogue::Mark("before the date");
}
