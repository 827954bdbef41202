// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/IcsExport.h"

#include "assets/StringTable.h"
#include "book/EntryDate.h"
#include "book/EntryKind.h"
#include "calendar/CalendarNames.h"
#include "calendar/Clock.h"
#include "calendar/DateStamp.h"
#include "reminder/DueCheck.h"
#include "text/Cp1252.h"

#include <cinttypes>
#include <cstdio>
#include <string_view>

namespace {

constexpr int32_t kFirstIcsYear = 1;    // iCalendar has no year 0 and no negative years
constexpr int32_t kLastBookYear = 4000; // the last year a day number reaches
constexpr int32_t kLongestLeapGap = 8;  // 1896 to 1904: no year between is a leap year

// FNV-1a, 64 bits: the same value on every machine and in every build, unlike std::hash.
class StableHash
{
public:
    void Add(std::string_view bytes)
    {
        for (const char c : bytes) {
            m_value = (m_value ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
        }
    }
    void Add(int32_t number)
    {
        const auto bits = static_cast<uint32_t>(number);
        for (int shift = 0; shift < 32; shift += 8) {
            const char byte = static_cast<char>((bits >> shift) & 0xFFu);
            Add(std::string_view(&byte, 1));
        }
    }
    uint64_t Value() const { return m_value; }

private:
    uint64_t m_value = 0xCBF29CE484222325u;
};

std::string UidOf(int16_t slot, const BdayEntry& entry, std::string_view bookId)
{
    StableHash hash;
    if (!bookId.empty()) {
        hash.Add(bookId);
        hash.Add(std::string_view("\0", 1));
    }
    hash.Add(slot);
    // The terminators keep "Ann" "Lee" apart from "AnnL" "ee".
    hash.Add(FieldText(entry.firstName));
    hash.Add(std::string_view("\0", 1));
    hash.Add(FieldText(entry.lastName));
    hash.Add(std::string_view("\0", 1));
    hash.Add(entry.date.year);
    hash.Add(entry.date.month);
    hash.Add(entry.date.day);
    char text[40];
    std::snprintf(text, sizeof text, "%016" PRIx64 "@datelark", hash.Value());
    return text;
}

bool IsDate(int32_t year, int32_t month, int32_t day)
{
    DateStamp stamp;
    return stamp.SetFromFields(DateFields{year, month, day, 0, 0, 0, 0}) == 0;
}

// A date without its year has no first occurrence to start from; its series starts with the
// next one from today, the day itself included.
bool FindStartYear(const BdayEntry& entry, int32_t& startYear)
{
    const DateFields& date = entry.date;
    const bool representable = date.year >= kFirstIcsYear && date.year <= kLastBookYear;
    int32_t from = representable ? date.year : kFirstIcsYear;
    if (DateKindOf(entry) == DateKind::Yearless) {
        const LocalTime now = LocalNow();
        DateStamp today;
        today.SetFromSeconds(now.localSeconds);
        int32_t eventDay = 0;
        from = NextOccurrenceDay(now.year, date.month, date.day, today.day, eventDay)
                   ? DateOfDay(eventDay).year
                   : now.year;
    }
    for (int32_t year = from; year <= from + kLongestLeapGap; ++year) {
        if (IsDate(year, date.month, date.day)) {
            startYear = year;
            return true;
        }
    }
    return false;
}

// Windows-1252 text as UTF-8 that an iCalendar TEXT value may hold: line breaks of any kind
// become LF, and every other control character a '?', as the companion prints them.
std::string CalendarText(std::string_view text)
{
    std::string clean;
    clean.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            clean += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else if (c == '\n' || c == '\t' || !IsCp1252Control(c)) {
            clean += c;
        } else {
            clean += '?';
        }
    }
    return Cp1252ToUtf8(clean);
}

std::string SingleLine(std::string text)
{
    for (char& c : text) {
        if (c == '\n' || c == '\t') {
            c = ' ';
        }
    }
    return text;
}

std::string NamesOf(const BdayEntry& entry)
{
    const std::string first = SingleLine(CalendarText(FieldText(entry.firstName)));
    const std::string last = SingleLine(CalendarText(FieldText(entry.lastName)));
    if (first.empty() || last.empty()) {
        return first + last;
    }
    return first + " " + last;
}

bool IsPerson(const BdayEntry& entry)
{
    const EntryKind kind = KindOf(entry);
    return kind == EntryKind::Current || kind == EntryKind::Historical;
}

// An entry with no kind word is worded as the main list labels it: an anniversary.
std::string SummaryOf(const BdayEntry& entry)
{
    const std::string names = NamesOf(entry);
    if (IsPerson(entry)) {
        return names.empty() ? "Birthday" : names + "'s birthday";
    }
    return names.empty() ? "Anniversary" : names + " anniversary";
}

// "Born 5 March 812", "Since 5 May 1990"; a year before 1 is counted as the book counts it
// and also named the historians' way: "Born 15 March -44 (45 BC)".
std::string DateLineOf(const BdayEntry& entry)
{
    const char* month = FindString(MonthNameId(entry.date.month));
    std::string line = IsPerson(entry) ? "Born " : "Since ";
    if (DateKindOf(entry) == DateKind::Invalid) {
        // Only a damaged year gets here: a day or month no calendar has is left out.
        return line + "on an " + kInvalidDateText + ": day " + std::to_string(entry.date.day) +
               ", month " + std::to_string(entry.date.month) + ", year " +
               std::to_string(entry.date.year);
    }
    line += std::to_string(entry.date.day) + " " + CalendarText(month != nullptr ? month : "?");
    if (DateKindOf(entry) == DateKind::Yearless) {
        return line + ", year unknown";
    }
    line += " " + std::to_string(entry.date.year);
    if (entry.date.year < kFirstIcsYear) {
        line += " (" + std::to_string(int64_t{1} - entry.date.year) + " BC)";
    }
    return line;
}

std::string DescriptionOf(const BdayEntry& entry)
{
    const std::string notes = CalendarText(FieldText(entry.notes));
    return notes.empty() ? DateLineOf(entry) : DateLineOf(entry) + "\n\n" + notes;
}

} // namespace

IcsAlarm AlarmAtCheckTime(uint16_t daysAhead, uint16_t checkHour, uint16_t checkMinute)
{
    constexpr int64_t kMinutesPerDay = 24 * 60;
    const int64_t checkTime = int64_t{checkHour} * 60 + checkMinute; // [0, 3'997'635]
    const int64_t intoDay = checkTime < kMinutesPerDay ? checkTime : 0;
    // From the start of the event's day back to the alarm: [-1439, 94'370'400] minutes.
    const int64_t minutesBefore = int64_t{daysAhead} * kMinutesPerDay - intoDay;
    const int64_t length = minutesBefore > 0 ? minutesBefore : -minutesBefore;
    IcsAlarm alarm;
    alarm.beforeStart = minutesBefore > 0;
    alarm.days = static_cast<uint32_t>(length / kMinutesPerDay);
    alarm.hours = static_cast<uint32_t>(length % kMinutesPerDay / 60);
    alarm.minutes = static_cast<uint32_t>(length % 60);
    return alarm;
}

IcsPlan PlanIcsEvents(const BdayDoc& book, const std::string& bookId)
{
    BookSettings settings;
    book.GetSettings(settings);
    IcsPlan plan;
    int16_t slot = 0;
    BdayEntry entry;
    for (int16_t found = book.GetEntry(EntryQuery::First, slot, entry); found != 0;
         found = book.GetEntry(EntryQuery::Next, slot, entry)) {
        IcsEvent event;
        if (!FindStartYear(entry, event.startYear)) {
            plan.undatedSlots.push_back(slot);
            continue;
        }
        event.slot = slot;
        event.uid = UidOf(slot, entry, bookId);
        event.bookId = bookId;
        event.uidWithoutBook = bookId.empty() ? event.uid : UidOf(slot, entry, {});
        event.startMonth = entry.date.month;
        event.startDay = entry.date.day;
        event.onYearDay60 = entry.date.month == 2 && entry.date.day == 29;
        event.summary = SummaryOf(entry);
        event.description = DescriptionOf(entry);
        if (IsKindAnnounced(entry, settings)) {
            event.alarm =
                AlarmAtCheckTime(settings.daysAhead, settings.checkHour, settings.checkMinute);
        }
        plan.events.push_back(std::move(event));
    }
    return plan;
}
