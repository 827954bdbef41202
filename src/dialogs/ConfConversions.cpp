// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ConfConversions.h"

#include "text/Cp1252.h"
#include "text/DecimalSeparator.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

namespace {

constexpr size_t kFieldCharacters = kConfNumberSize - 1;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

const char* SkipBlanks(const char* text)
{
    while (IsBlank(*text)) {
        ++text;
    }
    return text;
}

// to_chars is the "C" locale's printf whatever the process locale: "%.*g" of value.
std::string General(double value, int significant)
{
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::general, significant);
    return {buffer, written.ptr};
}

// The same digits as "%.*g" in the exponent form as short as it reads: "1.2346e-4" rather
// than "0.00012346", "1e6" rather than "1e+06".
std::string CompactExponent(double value, int significant)
{
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::scientific, significant - 1);
    const std::string text(buffer, written.ptr);
    const size_t e = text.find('e');
    if (e == std::string::npos) {
        return text; // inf or nan
    }
    std::string mantissa = text.substr(0, e);
    if (mantissa.find('.') != std::string::npos) {
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        if (mantissa.back() == '.') {
            mantissa.pop_back();
        }
    }
    const bool negativeExponent = text[e + 1] == '-';
    std::string digits = text.substr(e + 2); // at least two
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    return mantissa + (negativeExponent ? "e-" : "e") + digits;
}

// The decimal place of the leading nonzero digit, shifted by the exponent: 3 for "1234.5",
// -2 for "0.012". Tells on which side of the float range a number lies that the conversion
// calls out of range.
long LeadingPlace(std::string_view mantissa, long exponent)
{
    const size_t point = mantissa.find('.');
    long place = static_cast<long>(point == std::string_view::npos ? mantissa.size() : point) - 1;
    for (char c : mantissa) {
        if (c == '.') {
            continue;
        }
        if (c != '0') {
            break;
        }
        --place;
    }
    return place + exponent;
}

// A value whose "%g" form does not fit nine characters (1234567 gives "1.23457e+06",
// 0.000123457 gives "0.000123457") is shown with the most significant digits that fit, from
// nine down: as "%.*g" writes them where that fits, else in the shorter exponent form
// "1.2346e-4". Nine digits tell every float from its neighbours, so 1234567 shows as
// "1234567"; 0.000123457 shows as "1.2346e-4". Fewer digits round the value, they never cut
// it into another number, and reading the text back gives the float nearest to what is shown.
std::string FittingForm(double value)
{
    const std::string usual = General(value, 6);
    if (usual.size() <= kFieldCharacters) {
        return usual;
    }
    for (int significant = 9; significant > 1; --significant) {
        for (const std::string& form :
             {General(value, significant), CompactExponent(value, significant)}) {
            if (form.size() <= kFieldCharacters) {
                return form;
            }
        }
    }
    return CompactExponent(value, 1); // at most "-1e-45": always fits
}

} // namespace

void FormatSettingWord(uint16_t value, char (&field)[kConfNumberSize])
{
    std::snprintf(field, sizeof field, "%2.2d", static_cast<int>(static_cast<int16_t>(value)));
}

void FormatLifeValue(float value, char (&field)[kConfNumberSize])
{
    // One character for another: the form still fits.
    SetFieldText(field, WithDecimalSeparator(FittingForm(value)));
}

uint16_t ParseSettingWord(const char* text)
{
    const char* p = SkipBlanks(text);
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') {
        ++p;
    }
    uint32_t value = 0; // kept to 16 bits as the digits come, so no length overflows
    for (; IsDigit(*p); ++p) {
        value = (value * 10 + static_cast<uint32_t>(*p - '0')) & 0xFFFFu;
    }
    if (negative) {
        value = (0x10000u - value) & 0xFFFFu;
    }
    return static_cast<uint16_t>(value);
}

float ParseLifeValue(const char* text)
{
    const char* p = SkipBlanks(text);
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') {
        ++p;
    }
    // The number as from_chars reads it, with '.' for the person's separator.
    std::string number;
    bool anyDigit = false;
    for (; IsDigit(*p); ++p) {
        anyDigit = true;
        number += *p;
    }
    if (*p == '.' || *p == DecimalSeparator()) {
        number += '.';
        for (++p; IsDigit(*p); ++p) {
            anyDigit = true;
            number += *p;
        }
    }
    if (!anyDigit) {
        return 0.0f;
    }
    const std::string mantissa = number;
    // An exponent counts only with its digits: "1e" is 1.
    long exponent = 0;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        const bool negativeExponent = *q == '-';
        if (*q == '-' || *q == '+') {
            ++q;
        }
        if (IsDigit(*q)) {
            number.append(p, static_cast<size_t>(q - p));
            for (; IsDigit(*q); ++q) {
                exponent = std::min(exponent * 10 + (*q - '0'), 1'000'000L);
                number += *q;
            }
            exponent = negativeExponent ? -exponent : exponent;
        }
    }
    float value = 0.0f;
    if (std::from_chars(number.data(), number.data() + number.size(), value,
                        std::chars_format::general)
            .ec == std::errc::result_out_of_range) {
        value = LeadingPlace(mantissa, exponent) > 0 ? FLT_MAX : 0.0f;
    }
    return negative ? -value : value;
}

void FillConfTransfer(const BookSettings& settings, TConfTransferBuffer& transfer)
{
    transfer.notifyCurrent = settings.notifyCurrent;
    transfer.notifyHistorical = settings.notifyHistorical;
    transfer.notifyAnniversary = settings.notifyAnniversary;
    FormatSettingWord(settings.daysAhead, transfer.daysAhead);
    FormatSettingWord(settings.checkHour, transfer.checkHour);
    FormatSettingWord(settings.checkMinute, transfer.checkMinute);
    for (int day = 0; day < 7; ++day) {
        transfer.notifyOnDay[day] = settings.notifyOnDay[day];
    }
    for (int age = 0; age < 11; ++age) {
        FormatLifeValue(settings.femaleLife.age[age], transfer.femaleLife[age]);
        FormatLifeValue(settings.maleLife.age[age], transfer.maleLife[age]);
    }
    SetFieldText(transfer.lifeSource, FieldText(settings.lifeSource));
}

BookSettings SettingsFromConfTransfer(const TConfTransferBuffer& transfer)
{
    BookSettings settings;
    settings.notifyCurrent = transfer.notifyCurrent;
    settings.notifyHistorical = transfer.notifyHistorical;
    settings.notifyAnniversary = transfer.notifyAnniversary;
    settings.daysAhead = ParseSettingWord(transfer.daysAhead);
    settings.checkHour = ParseSettingWord(transfer.checkHour);
    settings.checkMinute = ParseSettingWord(transfer.checkMinute);
    for (int day = 0; day < 7; ++day) {
        settings.notifyOnDay[day] = transfer.notifyOnDay[day];
    }
    for (int age = 0; age < 11; ++age) {
        settings.femaleLife.age[age] = ParseLifeValue(transfer.femaleLife[age]);
        settings.maleLife.age[age] = ParseLifeValue(transfer.maleLife[age]);
    }
    SetFieldText(settings.lifeSource, FieldText(transfer.lifeSource));
    return settings;
}
