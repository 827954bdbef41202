// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/CharsetConversion.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

TEST(CharsetToUtf8, ReadsTheCharsetsOfOldAddressBooks)
{
    struct Case
    {
        const char* name;
        const char* charset;
        std::string bytes;
        const char* utf8;
    };
    const Case cases[] = {
        // clang-format off
        {"KOI8-R",              "KOI8-R",      "\xF0\xD2\xC9\xD7\xC5\xD4",  "\u041F\u0440\u0438\u0432\u0435\u0442"},
        {"ISO-8859-2",          "ISO-8859-2",  "\xA3ukasz Dvo\xF8\xE1k",  "\u0141ukasz Dvo\u0159\u00E1k"},
        {"Windows-1250",        "CP1250",      "\x8Akoda",               "\u0160koda"},
        {"ISO-8859-15 euro",    "iso-8859-15", "\xA4",                   "\u20AC"},
        {"Shift JIS",           "SHIFT_JIS",   "\x93\xFA\x96\x7B",       "\u65E5\u672C"},
        {"stateful ISO-2022-JP", "ISO-2022-JP", "\x1B$BF|K\\\x1B(B",     "\u65E5\u672C"},
        // clang-format on
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_TRUE(CharsetToUtf8(c.bytes, c.charset, out)) << c.name;
        EXPECT_EQ(out, c.utf8) << c.name;
    }
}

TEST(CharsetToUtf8, RefusesWhatItCannotReadAndLeavesTheOutputAlone)
{
    struct Case
    {
        const char* name;
        const char* charset;
        std::string bytes;
    };
    const Case cases[] = {
        // clang-format off
        {"unknown charset",            "X-NO-SUCH-CHARSET", "abc"},
        {"an iconv suffix in the name", "ASCII//TRANSLIT",  "abc"},
        {"no name",                    "",                  "abc"},
        {"a byte the charset lacks",   "ASCII",             "caf\xE9"},
        {"cut in the middle",          "SHIFT_JIS",         "\x93"},
        // clang-format on
    };
    for (const Case& c : cases) {
        std::string out = "kept";
        EXPECT_FALSE(CharsetToUtf8(c.bytes, c.charset, out)) << c.name;
        EXPECT_EQ(out, "kept") << c.name;
    }
}

TEST(Utf8ToCp1252Transliterated, WritesALetterTheCodePageLacksAsItsNearestLetters)
{
    struct Case
    {
        const char* name;
        const char* utf8;
        bool converts;
        const char* cp1252;
        bool transliterated;
    };
    const Case cases[] = {
        // clang-format off
        {"all in the code page",       "J\u00F6rg M\u00FCller",    true,  "J\xF6rg M\xFCller",  false},
        {"Polish and Czech",           "\u0141ukasz Dvo\u0159\u00E1k", true, "Lukasz Dvor\xE1k",  true},
        {"a question mark kept",       "Who? \u0141ukasz",        true,  "Who? Lukasz",       true},
        {"Chinese, in capitals",       "\u674E\u5C0F\u9F8D",      true,  "Li Xiao Long",      true},
        {"Chinese whose tones fit",    "\u53F6\u9759",            true,  "Ye Jing",           true},
        {"Latin with one Chinese",     "Ann \u674E",              true,  "Ann li",            true},
        {"Cyrillic",                   "\u0418\u0432\u0430\u043D \u0418\u0432\u0430\u043D\u043E\u0432", true, "Ivan Ivanov", true},
        {"Greek, marks it lacks off",  "\u0395\u03BB\u03AD\u03BD\u03B7", true, "Elene",    true},
        {"Greek that fits",            "\u039D\u03AF\u03BA\u03BF\u03C2", true, "N\xEDkos", true},
        {"Japanese kana",              "\u305F\u308D\u3046",      true,  "Tarou",             true},
        {"an emoji has no letters",    "Ann \U0001F600",          false, "",                  false},
        {"not UTF-8",                  "Ann \xC5",                false, "",                  false},
        // clang-format on
    };
    for (const Case& c : cases) {
        std::string out = "kept";
        bool transliterated = false;
        EXPECT_EQ(Utf8ToCp1252Transliterated(c.utf8, out, transliterated), c.converts) << c.name;
        EXPECT_EQ(out, c.converts ? c.cp1252 : "kept") << c.name;
        EXPECT_EQ(transliterated, c.transliterated) << c.name;
    }
    // The C locale the program runs in knows no transliteration, and stays in force.
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
}
