// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Text of a charset the card names, as UTF-8: any charset the C library's iconv knows
// ("ISO-8859-2", "KOI8-R", "CP1250", "SHIFT_JIS" ...). False, out untouched, for a charset it does
// not know or bytes that are not text of that charset.
bool CharsetToUtf8(std::string_view bytes, std::string_view charset, std::string& out);

// UTF-8 as Windows-1252. A character the code page lacks becomes the letters iconv's
// transliteration gives for it in a UTF-8 locale ("Łukasz Dvořák" is "Lukasz Dvorák"), and
// transliterated says so. False, out untouched, when the text is not UTF-8 or a character has
// no such letters (a Chinese or Arabic name, say).
bool Utf8ToCp1252Transliterated(std::string_view utf8, std::string& out, bool& transliterated);
