// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/DecimalSeparator.h"

#include "text/Catalogue.h"

#include <cstring>

namespace {

// What the number readers would take for a part of the number, or skip before one.
bool ReadsAsPartOfANumber(char c)
{
    return (c >= '0' && c <= '9') || std::strchr("+-eE \t\n\v\f\r", c) != nullptr;
}

} // namespace

char DecimalSeparator()
{
    const std::string form = Catalogue::Tr(".", "decimal separator");
    return form.size() == 1 && !ReadsAsPartOfANumber(form[0]) ? form[0] : '.';
}

std::string WithDecimalSeparator(std::string number)
{
    const size_t point = number.find('.');
    if (point != std::string::npos) {
        number[point] = DecimalSeparator();
    }
    return number;
}
