// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/BdayEntry.h"
#include "book/EntryKind.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

// Machine-readable output: objects keep their keys in the order the documentation lists them.
using JsonValue = nlohmann::ordered_json;

// "YYYY-MM-DD"; a year outside 0 to 9999 in ISO 8601's expanded form, with its sign and at least
// four digits: "-0044-03-15", "+10000-01-01".
std::string IsoDate(int64_t year, int64_t month, int64_t day);

// IsoDate of a day number.
std::string IsoDay(int32_t dayNumber);

// A Windows-1252 text of the book as a string value, every character kept.
JsonValue BookString(std::string_view text);

// "current", "historical" or "anniversary", as the main list labels the kind (an entry with none
// as an anniversary).
const char* KindName(EntryKind kind);

// The name of the weekday of a day number, "Monday".
const char* WeekdayOf(int32_t dayNumber);

// An entry as list gives it: slot, names, kind, sex words, date and notes.
JsonValue EntryJson(int16_t slot, const BdayEntry& entry);

// Writes the value and a line break to stdout. JSON lets DEL and the C1 controls through raw;
// they are escaped as well, so that no text of a book reaches a terminal as a control.
void PrintJson(const JsonValue& value);
