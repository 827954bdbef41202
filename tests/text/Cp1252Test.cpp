// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Cp1252.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

TEST(Cp1252, ConvertsBothWaysCharacterForCharacter)
{
    struct Case
    {
        const char* name;
        std::string_view cp1252;
        std::string_view utf8;
    };
    const Case kCases[] = {
        // clang-format off
        {"empty",                "",                      ""},
        {"plain ASCII",          "Adams, Ann",            "Adams, Ann"},
        {"CR LF notes",          "one\r\ntwo",            "one\r\ntwo"},
        {"e acute",              "Ren\xE9",               "Ren\u00E9"},
        {"y diaeresis, last",    "\xFF",                  "\u00FF"},
        {"no-break space",       "\xA0",                  "\u00A0"},
        {"euro sign",            "\x80",                  "\u20AC"},
        {"S caron",              "\x8A",                  "\u0160"},
        {"trade mark",           "\x99",                  "\u2122"},
        {"Y diaeresis",          "\x9F",                  "\u0178"},
        {"undefined 0x81",       "\x81",                  "\u0081"},
        {"undefined 0x9D",       "\x9D",                  "\u009D"},
        {"mixed",                "Fran\xE7ois \x96 \x93hi\x94", "Fran\u00E7ois \u2013 \u201Chi\u201D"},
        // clang-format on
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8) << c.name;
        std::string back;
        EXPECT_TRUE(Utf8ToCp1252(c.utf8, back)) << c.name;
        EXPECT_EQ(back, c.cp1252) << c.name;
    }
}

TEST(Cp1252, EveryByteSurvivesARoundTripThroughUtf8)
{
    std::set<std::string> seen;
    for (int byte = 0; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        const std::string utf8 = Cp1252ToUtf8(one);
        std::string back;
        ASSERT_TRUE(Utf8ToCp1252(utf8, back)) << byte;
        EXPECT_EQ(back, one) << byte;
        seen.insert(utf8);
    }
    EXPECT_EQ(seen.size(), 256u);
}

TEST(Cp1252, ExactlyTheCodePageHoldsTwoHundredFiftySixCodePoints)
{
    int representable = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        representable += IsCp1252Representable(c) ? 1 : 0;
    }
    EXPECT_EQ(representable, 256);
    EXPECT_TRUE(IsCp1252Representable(U'\u20AC'));
    EXPECT_TRUE(IsCp1252Representable(U'\u0081'));
    EXPECT_FALSE(IsCp1252Representable(U'\u0080')); // its byte shows the euro sign
    EXPECT_FALSE(IsCp1252Representable(U'\u0100'));
}

TEST(Cp1252, RefusesWhatItCannotConvertAndLeavesTheOutputAlone)
{
    struct Case
    {
        const char* name;
        std::string_view utf8;
    };
    const Case kCases[] = {
        // clang-format off
        {"CJK character",          "Li \u4E2D"},
        {"emoji",                  "\U0001F382"},
        {"A macron",               "\u0100"},
        {"C1 control the page uses", "\u0080"},
        {"stray continuation",     "a\x80"},
        {"truncated sequence",     "Ren\xC3"},
        {"overlong slash",         "\xC0\xAF"},
        {"overlong three bytes",   "\xE0\x80\xAF"},
        {"surrogate",              "\xED\xA0\x80"},
        {"past U+10FFFF",          "\xF4\x90\x80\x80"},
        {"invalid lead byte",      "\xF8\x88\x80\x80\x80"},
        {"continuation missing",   "\xE2\x82" "A"},
        // clang-format on
    };
    for (const Case& c : kCases) {
        std::string out = "untouched";
        EXPECT_FALSE(Utf8ToCp1252(c.utf8, out)) << c.name;
        EXPECT_EQ(out, "untouched") << c.name;
    }
}

TEST(Cp1252, Utf8CheckTakesEveryCharacterAndRefusesEveryMalformedSequence)
{
    struct Case
    {
        const char* name;
        std::string_view text;
        bool valid;
    };
    const Case kCases[] = {
        // clang-format off
        {"empty",                  "",                   true},
        {"first of two bytes",     "\u0080",             true},
        {"last of two bytes",      "\u07FF",             true},
        {"first of three bytes",   "\u0800",             true},
        {"last before surrogates", "\uD7FF",             true},
        {"first of four bytes",    "\U00010000",         true},
        {"last code point",        "\U0010FFFF",         true},
        {"overlong two bytes",     "\xC1\xBF",           false},
        {"overlong three bytes",   "\xE0\x9F\xBF",       false},
        {"surrogate",              "\xED\xA0\x80",       false},
        {"overlong four bytes",    "\xF0\x8F\xBF\xBF",   false},
        {"past U+10FFFF",          "\xF4\x90\x80\x80",   false},
        {"truncated at the end",   "Ren\xC3",            false},
        {"stray continuation",     "a\x80",              false},
        // clang-format on
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(IsUtf8(c.text), c.valid) << c.name;
    }
}

TEST(Cp1252, ShownTextMarksWhatTheCodePageCannotHold)
{
    struct Case
    {
        const char* name;
        std::string utf8;
        std::string shown;
    };
    const Case cases[] = {
        {"plain path", "/home/ann/book.dlk", "/home/ann/book.dlk"},
        {"accented letters", "/home/Zo\xc3\xab/R\xc3\xa9n\xc3\xa9\x65.dlk",
         "/home/Zo\xeb/R\xe9n\xe9\x65.dlk"},
        {"euro sign", "\xe2\x82\xac.dlk", "\x80.dlk"},
        {"CJK and emoji", "\xe6\xbc\xa2\xf0\x9f\x98\x80.dlk", "??.dlk"},
        {"stray bytes",
         "a\xff\xfe"
         "b",
         "a??b"},
        {"cut sequence", "a\xc3", "a?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToCp1252Shown(c.utf8), c.shown) << c.name;
    }
}

TEST(Cp1252, MaskShowsExactlyTheBytesThatAreControlsInUnicodeAsQuestionMarks)
{
    int masked = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        const std::string utf8 = Cp1252ToUtf8(one);
        // C0 and DEL are one UTF-8 byte; the C1 controls U+0080..U+009F start with C2 80..9F.
        const auto lead = static_cast<unsigned char>(utf8[0]);
        const bool control = lead < 0x20 || lead == 0x7F ||
                             (lead == 0xC2 && static_cast<unsigned char>(utf8[1]) < 0xA0);
        EXPECT_EQ(IsCp1252Control(one[0]), control) << byte;
        EXPECT_EQ(MaskControls(one), control ? "?" : one) << byte;
        masked += control ? 1 : 0;
    }
    EXPECT_EQ(masked, 38);
    EXPECT_EQ(MaskControls(std::string_view("Ann\tLee\x1B[2J\x9D!\0", 14)), "Ann?Lee?[2J?!?");
}

TEST(Cp1252, FieldTextStopsAtTheTerminatorOrTheWidth)
{
    const char terminated[8] = {'A', 'n', 'n', '\0', 'x', 'y', 'z', '\0'};
    EXPECT_EQ(FieldText(terminated), "Ann");
    const char full[4] = {'L', 'e', 'e', 's'};
    EXPECT_EQ(FieldText(full), "Lees");
    EXPECT_EQ(FieldText(full, 2), "Le");
}

TEST(Cp1252, SetFieldTextCutsToWidthAndZeroesTheRest)
{
    char field[6];
    std::memset(field, 'x', sizeof field);
    SetFieldText(field, "Ann");
    EXPECT_EQ(std::string(field, sizeof field), std::string("Ann\0\0\0", 6));
    SetFieldText(field, "Alexandra");
    EXPECT_EQ(std::string(field, sizeof field), std::string("Alexa\0", 6));
}
