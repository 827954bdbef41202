// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ConfConversions.h"
#include "book/BdayDoc.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Every case runs in the "C" locale and in a German one, whose decimal separator is a comma:
// the dialog's texts must not change with the process locale.
class ConfConversions : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        if (std::setlocale(LC_ALL, GetParam()) == nullptr) {
            GTEST_SKIP() << "locale " << GetParam() << " is not installed";
        }
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

std::string Word(uint16_t value)
{
    char field[kConfNumberSize];
    FormatSettingWord(value, field);
    return field;
}

std::string Life(float value)
{
    char field[kConfNumberSize];
    FormatLifeValue(value, field);
    return field;
}

TEST_P(ConfConversions, ShowsSettingWordsAsSignedTwoDigitNumbers)
{
    struct Case
    {
        uint16_t value;
        const char* shown;
    };
    const Case cases[] = {
        // clang-format off
        {0,     "00"},
        {1,     "01"},
        {12,    "12"},
        {100,   "100"},
        {4464,  "4464"},
        {32767, "32767"},
        {32768, "-32768"},
        {65535, "-01"},
        // clang-format on
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Word(c.value), c.shown) << c.value;
    }
}

TEST_P(ConfConversions, ReadsSettingWordsAsDecimalIntegersKeepingTheLow16Bits)
{
    struct Case
    {
        const char* name;
        const char* text;
        uint16_t value;
    };
    const Case cases[] = {
        // clang-format off
        {"plain",                "7",            7},
        {"digits then a letter", "7x",           7},
        {"empty",                "",             0},
        {"no digits",            "abc",          0},
        {"leading blanks",       "  12",         12},
        {"plus sign",            "+5",           5},
        {"sign apart",           "- 5",          0},
        {"beyond 16 bits",       "70000",        4464},
        {"minus one",            "-1",           65535},
        {"far beyond",           "123456789012", 6676},
        {"far below",            "-123456789012", 58860},
        {"no hexadecimal",       "0x10",         0},
        {"a time",               "12:30",        12},
        // clang-format on
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseSettingWord(c.text), c.value) << c.name;
    }
}

TEST_P(ConfConversions, ShowsLifeValuesAsPercentG)
{
    struct Case
    {
        const char* name;
        float value;
        const char* shown;
    };
    const Case cases[] = {
        // clang-format off
        {"default female birth", 79.7f,  "79.7"},
        {"default at 100",       100.8f, "100.8"},
        {"whole number",         73.0f,  "73"},
        {"zero",                 0.0f,   "0"},
        {"thousand",             1000.0f, "1000"},
        {"six digits",           12345.678f, "12345.7"},
        {"exponent that fits",   1e10f,  "1e+10"},
        {"negative",             -2.5f,  "-2.5"},
        // clang-format on
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Life(c.value), c.shown) << c.name;
    }
}

TEST_P(ConfConversions, RoundsAFormTooLongForTheFieldToTheMostDigitsThatFit)
{
    struct Case
    {
        const char* name;
        float value;
        const char* shown;
    };
    const Case cases[] = {
        // clang-format off
        {"seven digits, %g has eleven", 1234567.0f,    "1234567"},
        {"nine digits",                 123456792.0f,  "123456792"},
        {"small, %g has eleven",        0.000123457f,  "1.2346e-4"},
        {"small and negative",          -0.000123457f, "-1.235e-4"},
        {"largest float",               FLT_MAX,       "3.4028e38"},
        {"smallest float",              1e-45f,        "1.401e-45"},
        // clang-format on
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Life(c.value), c.shown) << c.name;
    }
}

// Over a walk through every float range, the shown text fits nine characters, and when "%g"
// did not fit, no other "%.*g" form that fits would read back closer to the stored value.
TEST_P(ConfConversions, AShortenedFormReadsBackAsCloseAsAnyFormThatFits)
{
    for (uint32_t bits = 0; bits < 0x7F800000u; bits += 0x40003u) {
        for (const float value : {std::bit_cast<float>(bits), -std::bit_cast<float>(bits)}) {
            const std::string shown = Life(value);
            ASSERT_LE(shown.size(), 9u) << value;
            char usual[64];
            std::snprintf(usual, sizeof usual, "%g", static_cast<double>(value));
            if (char* comma = std::strchr(usual, ',')) {
                *comma = '.'; // as the "C" locale writes it
            }
            if (std::strlen(usual) <= 9) {
                EXPECT_EQ(shown, usual);
                continue;
            }
            const double error = std::fabs(ParseLifeValue(shown.c_str()) - value);
            for (int digits = 1; digits <= 9; ++digits) {
                for (const char* format : {"%.*g", "%.*e"}) {
                    char other[64];
                    std::snprintf(other, sizeof other, format,
                                  format[3] == 'g' ? digits : digits - 1,
                                  static_cast<double>(value));
                    if (char* comma = std::strchr(other, ',')) {
                        *comma = '.';
                    }
                    if (std::strlen(other) <= 9) {
                        EXPECT_LE(error, std::fabs(ParseLifeValue(other) - value))
                            << value << " shown " << shown << ", " << other << " is closer";
                    }
                }
            }
        }
    }
}

TEST_P(ConfConversions, ReadsLifeValuesAsDecimalNumbersToTheNearestFloat)
{
    struct Case
    {
        const char* name;
        const char* text;
        float value;
    };
    const Case cases[] = {
        // clang-format off
        {"default",               "79.7",      79.7f},
        {"not a number",          "abc",       0.0f},
        {"exponent",              "1e3",       1000.0f},
        {"digits then a letter",  "7x",        7.0f},
        {"empty",                 "",          0.0f},
        {"leading point",         ".5",        0.5f},
        {"trailing point",        "5.",        5.0f},
        {"negative",              "-2.5",      -2.5f},
        {"plus sign",             "+3",        3.0f},
        {"leading blanks",        "  42",      42.0f},
        {"exponent without digits", "1e",      1.0f},
        {"exponent sign only",    "1e+",       1.0f},
        {"capital exponent",      "2E2",       200.0f},
        {"a comma is no point",   "1,5",       1.0f},
        {"no infinity",           "inf",       0.0f},
        {"no nan",                "nan",       0.0f},
        {"no hexadecimal",        "0x1p3",     0.0f},
        {"beyond the range",      "1e39",      FLT_MAX},
        {"beyond, negative",      "-1e39",     -FLT_MAX},
        {"far beyond",            "1e99999",   FLT_MAX},
        {"below the range",       "1e-50",     0.0f},
        {"below, many zeros",     "0.00000000000000000000000000000000000000000000000001e2", 0.0f},
        {"beyond, many zeros",    "000000000000000000000000000000000000000000000000001e39", FLT_MAX},
        {"subnormal",             "1e-40",     1e-40f},
        // Through a double this would round twice, to 1 + 2^-24 and then to 1.
        {"nearest float, not via double", "1.00000005960464477550", 1.00000012f},
        // clang-format on
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseLifeValue(c.text), c.value) << c.name;
    }
}

TEST_P(ConfConversions, FillsTheRecordFromTheDefaultSettingsAsTheDialogShowsThem)
{
    BdayDoc book;
    BookSettings settings;
    book.GetSettings(settings);
    TConfTransferBuffer transfer;

    FillConfTransfer(settings, transfer);

    EXPECT_EQ(transfer.notifyCurrent, 1);
    EXPECT_EQ(transfer.notifyHistorical, 1);
    EXPECT_EQ(transfer.notifyAnniversary, 1);
    EXPECT_STREQ(transfer.daysAhead, "01");
    EXPECT_STREQ(transfer.checkHour, "12");
    EXPECT_STREQ(transfer.checkMinute, "00");
    const uint16_t weekdays[7] = {0, 1, 1, 1, 1, 1, 0};
    for (int day = 0; day < 7; ++day) {
        EXPECT_EQ(transfer.notifyOnDay[day], weekdays[day]) << day;
    }
    const char* female[11] = {"79.7", "80.5", "80.7", "80.9", "81.2", "81.9",
                              "83.7", "85.4", "88.9", "94.5", "100.8"};
    const char* male[11] = {"73",   "73.9", "74.4", "74.9", "75.5", "76.5",
                            "78.4", "81.8", "86.9", "93.7", "100.8"};
    for (int age = 0; age < 11; ++age) {
        EXPECT_STREQ(transfer.femaleLife[age], female[age]) << age;
        EXPECT_STREQ(transfer.maleLife[age], male[age]) << age;
    }
    EXPECT_STREQ(transfer.lifeSource, "Statistics Canada, 1986");
}

TEST_P(ConfConversions, TheDefaultsComeBackByteForByte)
{
    BdayDoc book;
    BookSettings settings;
    book.GetSettings(settings);
    TConfTransferBuffer transfer;
    FillConfTransfer(settings, transfer);

    const BookSettings back = SettingsFromConfTransfer(transfer);

    EXPECT_EQ(std::memcmp(&back, &settings, sizeof settings), 0);
}

TEST_P(ConfConversions, TakesTheTypedTextsBackUnchecked)
{
    TConfTransferBuffer transfer;
    SetFieldText(transfer.daysAhead, "7x");
    SetFieldText(transfer.checkHour, "");
    SetFieldText(transfer.checkMinute, "70000");
    transfer.notifyHistorical = 1;
    SetFieldText(transfer.femaleLife[0], "abc");
    SetFieldText(transfer.femaleLife[1], "1e3");
    SetFieldText(transfer.maleLife[10], "-1");
    SetFieldText(transfer.lifeSource, "Own table");

    const BookSettings settings = SettingsFromConfTransfer(transfer);

    EXPECT_EQ(settings.daysAhead, 7);
    EXPECT_EQ(settings.checkHour, 0);
    EXPECT_EQ(settings.checkMinute, 4464);
    EXPECT_EQ(settings.notifyCurrent, 0);
    EXPECT_EQ(settings.notifyHistorical, 1);
    for (int day = 0; day < 7; ++day) {
        EXPECT_EQ(settings.notifyOnDay[day], 0) << day;
    }
    EXPECT_EQ(settings.femaleLife.age[0], 0.0f);
    EXPECT_EQ(settings.femaleLife.age[1], 1000.0f);
    EXPECT_EQ(settings.maleLife.age[10], -1.0f);
    EXPECT_EQ(FieldText(settings.lifeSource), "Own table");
    const char zeros[kLifeSourceSize - 10] = {};
    EXPECT_EQ(std::memcmp(settings.lifeSource + 10, zeros, sizeof zeros), 0);
}

TEST_P(ConfConversions, TheGermanLocaleReallyWritesACommaWherePrintfIsAsked)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", 79.7);
    EXPECT_STREQ(text, std::string(GetParam()) == "C" ? "79.7" : "79,7")
        << "the case the conversions guard against";
}

INSTANTIATE_TEST_SUITE_P(Locales, ConfConversions, testing::Values("C", "de_DE.UTF-8"),
                         [](const auto& row) {
                             return std::string(row.param) == "C" ? "C" : "German";
                         });

} // namespace
