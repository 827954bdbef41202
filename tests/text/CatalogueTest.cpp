// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Catalogue.h"
#include "support/InstalledLookup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A language that knows one sentence and one plural, its second form for counts over one.
bool Pig(const char* text, const char* disambiguation, long count, std::string& out)
{
    if (count < 0 && std::strcmp(text, "Close") == 0 && disambiguation == nullptr) {
        out = "Osecl";
        return true;
    }
    if (count >= 0 && std::strcmp(text, "%n days") == 0 &&
        std::strcmp(disambiguation, "%n day") == 0) {
        out = std::to_string(count) + (count > 1 ? " aysdo" : " ayda");
        return true;
    }
    return false;
}

// A language whose forms of a format are given by the test at hand.
const char* g_form = nullptr;
bool FormatLanguage(const char* text, const char*, long, std::string& out)
{
    if (std::strcmp(text, "Next check in %2.2ld:%2.2ld, %.*s at 100%%") != 0) {
        return false;
    }
    out = g_form;
    return true;
}

} // namespace

TEST(Catalogue, WithoutALookupEveryTextIsTheEnglishOfTheCode)
{
    struct Case
    {
        const char* name;
        long count;
        const char* expected;
    };
    const Case kCases[] = {
        // clang-format off
        {"none",     0, "0 days left, 0 to go"},
        {"one",      1, "1 day left, 1 to go"},
        {"two",      2, "2 days left, 2 to go"},
        {"negative", -3, "-3 days left, -3 to go"},
        // clang-format on
    };
    EXPECT_EQ(Catalogue::Tr("Close"), "Close");
    for (const Case& c : kCases) {
        EXPECT_EQ(Catalogue::TrPlural("%n days left, %n to go", "%n day left, %n to go", c.count),
                  c.expected)
            << c.name;
    }
}

TEST(Catalogue, AnInstalledLookupAnswersWhatItKnowsAndLeavesTheRestInEnglish)
{
    const InstalledLookup pig(Pig);
    EXPECT_EQ(Catalogue::Tr("Close"), "Osecl");
    EXPECT_EQ(Catalogue::Tr("Open"), "Open");
    EXPECT_EQ(Catalogue::TrPlural("%n days", "%n day", 1), "1 ayda");
    EXPECT_EQ(Catalogue::TrPlural("%n days", "%n day", 5), "5 aysdo");
    EXPECT_EQ(Catalogue::TrPlural("%n weeks", "%n week", 1), "1 week");
}

TEST(Catalogue, AFormatsFormIsTakenOnlyWithTheSameConversionsInTheSameOrder)
{
    struct Case
    {
        const char* name;
        const char* form;
        bool taken;
    };
    const Case kCases[] = {
        // clang-format off
        {"same conversions",     "N\xE4" "chste in %2.2ld:%2.2ld, %.*s zu 100%%", true},
        {"percent signs differ", "N\xE4" "chste in %2.2ld:%2.2ld, %.*s",          true},
        {"a string for a long",  "N\xE4" "chste in %s:%2.2ld, %.*s",              false},
        {"one left out",         "N\xE4" "chste in %2.2ld, %.*s",                 false},
        {"one more",             "%2.2ld:%2.2ld, %.*s %d",                        false},
        {"width spelled apart",  "N\xE4" "chste in %02ld:%2.2ld, %.*s",           false},
        {"swapped",              "%.*s: %2.2ld:%2.2ld",                           false},
        {"broken at the end",    "%2.2ld:%2.2ld, %.*s %",                         false},
        // clang-format on
    };
    const char* format = "Next check in %2.2ld:%2.2ld, %.*s at 100%%";
    EXPECT_EQ(Catalogue::TrFormat(format), format);
    const InstalledLookup language(FormatLanguage);
    for (const Case& c : kCases) {
        g_form = c.form;
        EXPECT_EQ(Catalogue::TrFormat(format), c.taken ? c.form : format) << c.name;
    }
    g_form = nullptr;
}

TEST(Catalogue, AFormatsFormMayNumberItsConversionsForAnotherOrder)
{
    struct Case
    {
        const char* name;
        const char* form;
        bool taken;
    };
    const Case kCases[] = {
        // clang-format off
        {"reordered",          "%1$s, %3$ld. %2$s %4$ld",  true},
        {"numbered in order",  "%1$s, %2$s %3$ld, %4$ld",  true},
        {"a number twice",     "%1$s, %3$ld. %3$s %4$ld",  false},
        {"a number left out",  "%1$s, %3$ld. %2$s",        false},
        {"numbered and not",   "%1$s, %ld. %2$s %4$ld",    false},
        {"a number too high",  "%1$s, %3$ld. %2$s %5$ld",  false},
        {"a type changed",     "%1$s, %3$s. %2$s %4$ld",   false},
        // clang-format on
    };
    const char* format = "%s, %s %ld, %ld";
    const InstalledLookup language([](const char* text, const char*, long, std::string& out) {
        if (std::strcmp(text, "%s, %s %ld, %ld") != 0) {
            return false;
        }
        out = g_form;
        return true;
    });
    for (const Case& c : kCases) {
        g_form = c.form;
        EXPECT_EQ(Catalogue::TrFormat(format), c.taken ? c.form : format) << c.name;
    }
    g_form = nullptr;
}

TEST(Catalogue, ASentenceTakesItsArgumentsInTheOrderItsLanguageWants)
{
    const char* sentence = "%1 opened %2.";
    // An argument that holds a place of its own is put in as it is.
    EXPECT_EQ(Catalogue::TrWith(sentence, {"Ann", "%1.dlk"}), "Ann opened %1.dlk.");

    struct Case
    {
        const char* name;
        const char* form;
        const char* expected;
    };
    const Case kCases[] = {
        // clang-format off
        {"reordered",        "%2 hat %1 ge\xF6" "ffnet.", "book.dlk hat Ann ge\xF6" "ffnet."},
        {"same order",       "%1 \xF6" "ffnete %2.",      "Ann \xF6" "ffnete book.dlk."},
        {"a place left out", "%1 hat ge\xF6" "ffnet.",    "Ann opened book.dlk."},
        {"a place too many", "%1 hat %2 und %3.",         "Ann opened book.dlk."},
        {"one place twice",  "%1 hat %1.",                "Ann opened book.dlk."},
        // clang-format on
    };
    const InstalledLookup language([](const char* text, const char*, long, std::string& out) {
        if (std::strcmp(text, "%1 opened %2.") != 0) {
            return false;
        }
        out = g_form;
        return true;
    });
    for (const Case& c : kCases) {
        g_form = c.form;
        EXPECT_EQ(Catalogue::TrWith(sentence, {"Ann", "book.dlk"}), c.expected) << c.name;
    }
    g_form = nullptr;
}

// A card's name is UTF-8 in any script; the form around it comes from Windows-1252 to UTF-8,
// and the name goes in untouched.
TEST(Catalogue, AUtf8SentenceTakesItsFormInUtf8AndItsArgumentsAsTheyAre)
{
    const char* sentence = "skipped: %1, %2";
    const char* name = "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xC3\xBC"; // "Иван ü"
    EXPECT_EQ(Catalogue::TrUtf8(sentence, {name, "no date"}),
              std::string("skipped: ") + name + ", no date");
    EXPECT_EQ(Catalogue::TrUtf8("no name"), "no name");

    const InstalledLookup language([](const char* text, const char*, long, std::string& out) {
        if (std::strcmp(text, "skipped: %1, %2") == 0) {
            out = "\xFC"
                  "bersprungen: %1, %2";
            return true;
        }
        if (std::strcmp(text, "no name") == 0) {
            out = "kein Name (%1)"; // a place the source lacks: not taken
            return true;
        }
        return false;
    });
    EXPECT_EQ(Catalogue::TrUtf8(sentence, {name, "kein Datum"}), std::string("\xC3\xBC"
                                                                             "bersprungen: ") +
                                                                     name + ", kein Datum");
    EXPECT_EQ(Catalogue::TrUtf8("no name"), "no name");
}
