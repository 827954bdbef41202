// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The mark between the whole and the fractional digits of a number the window shows, as the
// person's language writes it: ',' in German. It comes from the catalogue, as the day and month
// names do, so the process locale never changes it, and where no catalogue is installed (the
// companion, English, C) it is '.'. A form of it that could be read as part of a number (a
// digit, a sign, an exponent's 'e', a blank) or is longer than one character is not taken.
char DecimalSeparator();

// A number written with '.' as its decimal point, the point replaced by DecimalSeparator().
std::string WithDecimalSeparator(std::string number);
