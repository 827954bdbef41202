// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Documents hold 8-bit text in Windows-1252. This is the one place where it meets Unicode.

// Always succeeds: the five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// map to the C1 controls of the same value, as the system's own conversion does.
std::string Cp1252ToUtf8(std::string_view text);

// Converts UTF-8 to Windows-1252; false (out untouched) when text is not valid UTF-8 or holds
// a character the code page cannot represent.
bool Utf8ToCp1252(std::string_view text, std::string& out);

// Whether text is well-formed UTF-8 by RFC 3629: no stray or missing continuation bytes, no
// overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text);

// For showing a UTF-8 text (a file name) in the program's Windows-1252 messages: every character
// the code page cannot hold, and every byte that is not UTF-8, becomes '?'.
std::string Utf8ToCp1252Shown(std::string_view text);

// C0 controls, DEL and the five bytes the code page leaves undefined, which become C1 controls:
// text from a book, which anyone may have written, must not split a line or send an escape
// sequence to a terminal with one.
bool IsCp1252Control(char byte);

// The text with every such control shown as '?'.
std::string MaskControls(std::string_view text);

// Whether the code page holds the Unicode code point.
bool IsCp1252Representable(char32_t codePoint);

// A text field of a record, up to its terminator or its width, whichever comes first.
std::string_view FieldText(const char* field, size_t width);

template <size_t N> std::string_view FieldText(const char (&field)[N])
{
    return FieldText(field, N);
}

// Copies text into a field, cut to width - 1 characters and terminated; the rest is zeroed.
void SetFieldText(char* field, size_t width, std::string_view text);

template <size_t N> void SetFieldText(char (&field)[N], std::string_view text)
{
    SetFieldText(field, N, text);
}
