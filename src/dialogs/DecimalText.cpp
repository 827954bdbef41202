// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/DecimalText.h"

#include <cstdlib>
#include <limits>

int32_t DecimalValue(const char* text)
{
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

bool IsBlankText(const char* text)
{
    for (; *text != '\0'; ++text) {
        if (*text != ' ' && *text != '\t') {
            return false;
        }
    }
    return true;
}
