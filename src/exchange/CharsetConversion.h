// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Text of a charset the card names, as UTF-8: any charset the C library's iconv knows
// ("ISO-8859-2", "KOI8-R", "CP1250", "SHIFT_JIS" ...). False, out untouched, for a charset it does
// not know or bytes that are not text of that charset.
bool CharsetToUtf8(std::string_view bytes, std::string_view charset, std::string& out);

// UTF-8 as Windows-1252. A name the code page cannot hold is written in Latin letters as ICU
// transliterates it ("Łukasz Dvořák" is "Lukasz Dvorák", "Иван Иванов" "Ivan Ivanov"), or, where
// ICU cannot be loaded, as iconv's transliteration does Latin letters; transliterated says so.
// False, out untouched, when the text is not UTF-8 or even that leaves a character the code
// page lacks (an emoji, say).
bool Utf8ToCp1252Transliterated(std::string_view utf8, std::string& out, bool& transliterated);
