// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/BookSettings.h"
#include "dialogs/TConfTransferBuffer.h"

#include <cstdint>

// Between the book's settings and the texts of the configuration dialog. Nothing is validated:
// any text converts to some value. A table value is shown with the decimal separator of the
// window's language (DecimalSeparator: ',' in German, '.' in English), whatever the process
// locale, and read back with that separator or with '.', so that a person may type either.

// "%2.2d" of the word read as a signed 16-bit number: 1 gives "01", 100 gives "100", and a
// stored 65535 gives "-01".
void FormatSettingWord(uint16_t value, char (&field)[kConfNumberSize]);

// "%g" of the value widened to double (six significant digits, no trailing zeros): 79.7 gives
// "79.7" ("79,7" in German), 73 gives "73". A form longer than the field's nine characters is
// rounded to fewer significant digits, never cut (see the definition).
void FormatLifeValue(float value, char (&field)[kConfNumberSize]);

// Leading blanks, an optional sign, then decimal digits up to the first other character; no
// digits give 0. The low 16 bits of the value are kept: "70000" gives 4464, "-1" gives 65535.
uint16_t ParseSettingWord(const char* text);

// The decimal number at the start of the text (leading blanks, an optional sign, digits with
// an optional decimal point, '.' or DecimalSeparator(), an optional exponent) rounded to the
// nearest float; a text that does not begin with a number gives 0. Beyond the float range a value keeps the largest float of its
// sign; one too small for the range becomes 0.
float ParseLifeValue(const char* text);

// The record as the dialog starts: the settings' words, check states and texts.
void FillConfTransfer(const BookSettings& settings, TConfTransferBuffer& transfer);

// New settings from what the dialog returned. The version and slot-count words are left at
// their defaults, and the source's bytes after its terminator are zero.
BookSettings SettingsFromConfTransfer(const TConfTransferBuffer& transfer);
