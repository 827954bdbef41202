// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

// The one JSON value a command printed; a test fails on anything else.
inline nlohmann::ordered_json ParseJson(const std::string& out)
{
    if (!nlohmann::json::accept(out)) {
        ADD_FAILURE() << "not one JSON value: " << out;
        return nullptr;
    }
    return nlohmann::ordered_json::parse(out);
}

// The first control character that the output holds raw, as a byte offset, or npos: a JSON
// string must hold them escaped, and the layout's line breaks are the only ones allowed.
inline size_t FindRawControl(const std::string& out)
{
    for (size_t i = 0; i < out.size(); ++i) {
        const auto byte = static_cast<unsigned char>(out[i]);
        const bool c1 = byte == 0xC2 && i + 1 < out.size() &&
                        static_cast<unsigned char>(out[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(out[i + 1]) <= 0x9F;
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F || c1) {
            return i;
        }
    }
    return std::string::npos;
}
