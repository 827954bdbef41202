// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Catalogue.h"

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

struct InstalledLookup
{
    explicit InstalledLookup(Catalogue::Lookup lookup) { Catalogue::Install(lookup); }
    ~InstalledLookup() { Catalogue::Install(nullptr); }
};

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
