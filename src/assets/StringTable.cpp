// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/StringTable.h"

#include <cstring>

namespace {

struct StringEntry
{
    int id;
    const char* text;
};

constexpr StringEntry kStrings[] = {
    {1000, "January"},   {1001, "February"}, {1002, "March"},       {1003, "April"},
    {1004, "May"},       {1005, "June"},     {1006, "July"},        {1007, "August"},
    {1008, "September"}, {1009, "October"},  {1010, "November"},    {1011, "December"},

    {1100, "Sunday"},    {1101, "Monday"},   {1102, "Tuesday"},     {1103, "Wednesday"},
    {1104, "Thursday"},  {1105, "Friday"},   {1106, "Saturday"},

    {1200, "Aquarius"},  {1201, "Pisces"},   {1202, "Aries"},       {1203, "Taurus"},
    {1204, "Gemini"},    {1205, "Cancer"},   {1206, "Leo"},         {1207, "Virgo"},
    {1208, "Libra"},     {1209, "Scorpio"},  {1210, "Sagittarius"}, {1211, "Capricorn"},

    {1301, "Name"},      {1302, "First"},    {1303, "Last"},        {1304, "Anniversary"},
    {1305, "Specific"},  {1306, "General"},  {1307, "Birth Date"},  {1308, "Anniversary Date"},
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
    if (size == 0) {
        return 0;
    }
    const char* text = FindString(id);
    if (text == nullptr) {
        buffer[0] = '\0';
        return 0;
    }
    size_t length = std::strlen(text);
    if (length > size - 1) {
        length = size - 1;
    }
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}
