// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// A name in any script written in Latin letters, as ICU's transliterators write it: "Иван
// Иванов" is "Ivan Ivanov", "Ελένη" "Elene", "李小龍" "Li Xiao Long". A name already in Latin
// letters keeps every letter Windows-1252 holds and loses only the marks it lacks ("Łukasz
// Dvořák" is "Lukasz Dvorák"); one from another script comes out plain where its marks would
// not fit. UTF-8 in and out. ICU is loaded on the first call, so that only an import that meets
// such a name pays for it. False, with error saying why, when it cannot be loaded or fails.
bool TransliterateToLatin(std::string_view utf8, std::string& latin, std::string& error);
