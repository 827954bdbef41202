// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/StringTable.h"

#include "text/Catalogue.h"

#include <cstring>

namespace {

// Finds fixed texts by numeric id and copies them into callers' buffers. FindString walks the
// constant table from the top and hands out the stored pointer, which callers must not free;
// LoadString builds on it and adds truncation and termination. Neither translates: the texts are
// only marked for the catalogue here.
struct StringEntry
{
    int id;
    const char* text;
};

// Each group counts up from its own base, so an id can be computed: 1000 + 2 is March, and 1100 +
// 0 is Sunday. The column labels start at 1301 instead.
constexpr StringEntry kStrings[] = {
    {1000, Catalogue::Mark("January")},     {1001, Catalogue::Mark("February")},
    {1002, Catalogue::Mark("March")},       {1003, Catalogue::Mark("April")},
    {1004, Catalogue::Mark("May")},         {1005, Catalogue::Mark("June")},
    {1006, Catalogue::Mark("July")},        {1007, Catalogue::Mark("August")},
    {1008, Catalogue::Mark("September")},   {1009, Catalogue::Mark("October")},
    {1010, Catalogue::Mark("November")},    {1011, Catalogue::Mark("December")},

    {1100, Catalogue::Mark("Sunday")},      {1101, Catalogue::Mark("Monday")},
    {1102, Catalogue::Mark("Tuesday")},     {1103, Catalogue::Mark("Wednesday")},
    {1104, Catalogue::Mark("Thursday")},    {1105, Catalogue::Mark("Friday")},
    {1106, Catalogue::Mark("Saturday")},

    {1200, Catalogue::Mark("Aquarius")},    {1201, Catalogue::Mark("Pisces")},
    {1202, Catalogue::Mark("Aries")},       {1203, Catalogue::Mark("Taurus")},
    {1204, Catalogue::Mark("Gemini")},      {1205, Catalogue::Mark("Cancer")},
    {1206, Catalogue::Mark("Leo")},         {1207, Catalogue::Mark("Virgo")},
    {1208, Catalogue::Mark("Libra")},       {1209, Catalogue::Mark("Scorpio")},
    {1210, Catalogue::Mark("Sagittarius")}, {1211, Catalogue::Mark("Capricorn")},

    {1301, Catalogue::Mark("Name")},        {1302, Catalogue::Mark("First")},
    {1303, Catalogue::Mark("Last")},        {1304, Catalogue::Mark("Anniversary")},
    {1305, Catalogue::Mark("Specific")},    {1306, Catalogue::Mark("General")},
    {1307, Catalogue::Mark("Birth Date")},  {1308, Catalogue::Mark("Anniversary Date")},
};

} // namespace

const char* FindString(int id)
{
    for (const StringEntry& entry : kStrings) {
        if (entry.id == id) {
            return entry.text;
        }
    }
    return nullptr;
}

int LoadString(int id, char* buffer, size_t size)
{
    // Must come first: a buffer of size 0 has no room even for the terminator, and size - 1 below
    // would wrap to a huge value.
    if (size == 0) {
        return 0;
    }
    const char* text = FindString(id);
    if (text == nullptr) {
        buffer[0] = '\0';
        return 0;
    }
    size_t length = std::strlen(text);
    // One byte is kept for the terminator. "January" with size 4 is cut from 7 to 3, leaving "Jan"
    // and a return value of 3.
    if (length > size - 1) {
        length = size - 1;
    }
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}
