// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliJson.h"

#include "assets/StringTable.h"
#include "book/EntryDate.h"
#include "calendar/CalendarNames.h"
#include "calendar/DateStamp.h"
#include "text/Cp1252.h"

#include <cstdio>

std::string IsoDate(int64_t year, int64_t month, int64_t day)
{
    char text[64];
    const char* yearForm = year >= 0 && year <= 9999 ? "%04lld" : "%+05lld";
    const int used = std::snprintf(text, sizeof text, yearForm, static_cast<long long>(year));
    std::snprintf(text + used, sizeof text - static_cast<size_t>(used), "-%02lld-%02lld",
                  static_cast<long long>(month), static_cast<long long>(day));
    return text;
}

std::string IsoDay(int32_t dayNumber)
{
    const DateFields date = DateOfDay(dayNumber);
    return IsoDate(date.year, date.month, date.day);
}

JsonValue BookString(std::string_view text)
{
    return Cp1252ToUtf8(text);
}

const char* KindName(EntryKind kind)
{
    switch (kind) {
    case EntryKind::Current:
        return "current";
    case EntryKind::Historical:
        return "historical";
    case EntryKind::Anniversary:
    case EntryKind::None:
        break;
    }
    return "anniversary";
}

const char* WeekdayOf(int32_t dayNumber)
{
    DateStamp stamp;
    stamp.day = dayNumber;
    const char* weekday = FindString(WeekdayNameId(stamp.DayOfWeek()));
    return weekday != nullptr ? weekday : "?";
}

namespace {

// The notes with the editor's CR LF line breaks as single line feeds.
std::string NotesText(std::string_view notes)
{
    std::string text;
    for (size_t i = 0; i < notes.size(); ++i) {
        if (notes[i] != '\r' || i + 1 == notes.size() || notes[i + 1] != '\n') {
            text += notes[i];
        }
    }
    return Cp1252ToUtf8(text);
}

// "1985-04-12"; "--04-12" for a day and month without a year, as RFC 6350 writes one; null for
// a date no calendar has.
JsonValue DateJson(const BdayEntry& entry)
{
    const DateFields& date = entry.date;
    switch (DateKindOf(entry)) {
    case DateKind::Dated:
        break;
    case DateKind::Yearless: {
        char text[16];
        std::snprintf(text, sizeof text, "--%02d-%02d", int{date.month}, int{date.day});
        return text;
    }
    case DateKind::Invalid:
        return nullptr;
    }
    return IsoDate(date.year, date.month, date.day);
}

} // namespace

JsonValue EntryJson(int16_t slot, const BdayEntry& entry)
{
    return {
        {"slot", slot},
        {"firstName", BookString(FieldText(entry.firstName))},
        {"lastName", BookString(FieldText(entry.lastName))},
        {"kind", KindName(KindOf(entry))},
        {"female", entry.female != 0},
        {"male", entry.male != 0},
        {"date", DateJson(entry)},
        {"yearKnown", DateKindOf(entry) == DateKind::Dated},
        {"notes", NotesText(FieldText(entry.notes))},
    };
}

void PrintJson(const JsonValue& value)
{
    const std::string text = value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string out;
    out.reserve(text.size() + 1);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool c1 =
            byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (byte == 0x7F || c1) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x",
                          c1 ? static_cast<unsigned char>(text[++i]) : byte);
            out += escape;
        } else {
            out += text[i];
        }
    }
    out += '\n';
    std::fwrite(out.data(), 1, out.size(), stdout);
}
