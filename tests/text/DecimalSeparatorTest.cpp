// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/DecimalSeparator.h"

#include "support/InstalledLookup.h"
#include "text/Catalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A language whose form of the separator is given by the test at hand; it knows no other text.
const char* g_form = nullptr;
bool SeparatorLanguage(const char* text, const char* disambiguation, long count, std::string& out)
{
    if (count >= 0 || std::strcmp(text, ".") != 0 || disambiguation == nullptr ||
        std::strcmp(disambiguation, "decimal separator") != 0) {
        return false;
    }
    out = g_form;
    return true;
}

} // namespace

TEST(DecimalSeparator, WithoutACatalogueNumbersKeepTheirPoint)
{
    EXPECT_EQ(DecimalSeparator(), '.');
    EXPECT_EQ(WithDecimalSeparator("-110.001"), "-110.001");
}

TEST(DecimalSeparator, TheCataloguesFormIsTakenOnlyWhereNoNumberReaderCouldMistakeIt)
{
    struct Case
    {
        const char* name;
        const char* form;
        char separator;
    };
    const Case kCases[] = {
        // clang-format off
        {"a comma",             ",",  ','},
        {"a point",             ".",  '.'},
        {"a middle dot",        "\xB7", '\xB7'},
        {"empty",               "",   '.'},
        {"two characters",      ", ", '.'},
        {"a digit",             "0",  '.'},
        {"a sign",              "-",  '.'},
        {"an exponent's e",     "e",  '.'},
        {"a blank",             " ",  '.'},
        // clang-format on
    };
    const InstalledLookup language(SeparatorLanguage);
    for (const Case& c : kCases) {
        g_form = c.form;
        EXPECT_EQ(DecimalSeparator(), c.separator) << c.name;
    }
    g_form = nullptr;
}

TEST(DecimalSeparator, OnlyTheDecimalPointOfANumberIsReplaced)
{
    struct Case
    {
        const char* number;
        const char* shown;
    };
    const Case kCases[] = {
        // clang-format off
        {"69.700",    "69,700"},
        {"-110.001",  "-110,001"},
        {"-0.200",    "-0,200"},
        {"1.2346e-4", "1,2346e-4"},
        {"73",        "73"},
        {"1e6",       "1e6"},
        // clang-format on
    };
    g_form = ",";
    const InstalledLookup language(SeparatorLanguage);
    for (const Case& c : kCases) {
        EXPECT_EQ(WithDecimalSeparator(c.number), c.shown) << c.number;
    }
    g_form = nullptr;
}
