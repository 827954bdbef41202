// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Cp1252.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Code points of the bytes 0x80..0x9F; every other byte is the code point of its own value.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
};

char32_t CodePointOf(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char32_t{byte};
}

// The byte of a code point, or -1 when the code page lacks it.
int ByteOf(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<int>(codePoint);
    }
    const char32_t* found =
        std::find(std::begin(kHighControls), std::end(kHighControls), codePoint);
    return found == std::end(kHighControls) ? -1 : 0x80 + static_cast<int>(found - kHighControls);
}

void AppendUtf8(std::string& out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        // The code page reaches no further than U+2122, so three bytes always suffice.
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[at], advancing at; false for anything RFC 3629 forbids:
// stray or missing continuation bytes, overlong forms, surrogates and values past U+10FFFF.
bool DecodeUtf8(std::string_view text, size_t& at, char32_t& codePoint)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        ++at;
        return true;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07u;
    } else {
        return false;
    }
    if (text.size() - at < length) {
        return false;
    }
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return false;
        }
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return false;
    }
    at += length;
    return true;
}

} // namespace

std::string Cp1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
    }
    return out;
}

bool Utf8ToCp1252(std::string_view text, std::string& out)
{
    std::string converted;
    converted.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        char32_t codePoint = 0;
        if (!DecodeUtf8(text, at, codePoint)) {
            return false;
        }
        const int byte = ByteOf(codePoint);
        if (byte < 0) {
            return false;
        }
        converted += static_cast<char>(byte);
    }
    out = std::move(converted);
    return true;
}

bool IsUtf8(std::string_view text)
{
    size_t at = 0;
    char32_t codePoint = 0;
    while (at < text.size()) {
        if (!DecodeUtf8(text, at, codePoint)) {
            return false;
        }
    }
    return true;
}

std::string Utf8ToCp1252Shown(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        char32_t codePoint = 0;
        if (!DecodeUtf8(text, at, codePoint)) {
            ++at; // a stray byte stands for one unknown character
            shown += '?';
            continue;
        }
        const int byte = ByteOf(codePoint);
        shown += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return shown;
}

bool IsCp1252Control(char byte)
{
    const auto c = static_cast<unsigned char>(byte);
    return c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

std::string MaskControls(std::string_view text)
{
    std::string shown(text);
    std::replace_if(shown.begin(), shown.end(), IsCp1252Control, '?');
    return shown;
}

bool IsCp1252Representable(char32_t codePoint)
{
    return ByteOf(codePoint) >= 0;
}

std::string_view FieldText(const char* field, size_t width)
{
    const void* end = std::memchr(field, '\0', width);
    return {field,
            end == nullptr ? width : static_cast<size_t>(static_cast<const char*>(end) - field)};
}

void SetFieldText(char* field, size_t width, std::string_view text)
{
    if (width == 0) {
        return;
    }
    const size_t length = std::min(text.size(), width - 1);
    std::memcpy(field, text.data(), length);
    std::memset(field + length, 0, width - length);
}
