// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/IcsEventContent.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks that two iCalendar texts are compared by what their events hold and not by their bytes.
// Object wraps lines in a calendar with one event of a fixed UID, and Nested uses it to build
// events of a chosen depth. ReadIcsEventContent turns such a text into an IcsEventContent, and
// SameEvents compares two of them. An object beyond the limits on depth or size gets a problem in
// place of comparable content, but its UID can still be read.
std::string Object(const std::string& inside)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:a@datelark\r\n" + inside +
           "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

// k components opened one inside the other, then k properties in the innermost.
std::string Nested(size_t k)
{
    // The k properties all sit k components deep, so writing out the path of each would take about
    // k times k names: 400 million for k = 20,000, from a text of only 840 KB.
    std::string inside;
    for (size_t i = 0; i < k; ++i) {
        inside += "BEGIN:VALARM\r\n";
    }
    for (size_t i = 0; i < k; ++i) {
        inside += "ACTION:DISPLAY\r\n";
    }
    for (size_t i = 0; i < k; ++i) {
        inside += "END:VALARM\r\n";
    }
    return Object(inside);
}

} // namespace

TEST(IcsEventContent, TwoWritingsAgreeWhenTheyHoldTheSamePropertiesOnTheSamePaths)
{
    struct Case
    {
        const char* name;
        std::string inside;
        std::string other;
        bool same;
    };
    const std::string alarm = "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-P1D\r\nEND:VALARM\r\n";
    // Repeats count, so a second SUMMARY makes a difference, while an empty component holds no
    // property and makes none. A fold is a line break and one space: "An", break, space, "n's"
    // reads as "Ann's". The case with the slash keeps a component named A/B apart from a B inside
    // an A, which paths joined by a bare slash would confuse.
    const Case cases[] = {
        // clang-format off
        {"properties reordered",      "SUMMARY:A\r\nDTSTART:1\r\n", "DTSTART:1\r\nSUMMARY:A\r\n", true},
        {"a line folded",             "SUMMARY:Ann's\r\n",          "SUMMARY:An\r\n n's\r\n",     true},
        {"bookkeeping differs",       "DTSTAMP:1\r\nSUMMARY:A\r\n", "DTSTAMP:2\r\nSUMMARY:A\r\n", true},
        {"an alarm before or after",  alarm + "SUMMARY:A\r\n",      "SUMMARY:A\r\n" + alarm,      true},
        {"an empty component more",   "SUMMARY:A\r\n",              "SUMMARY:A\r\nBEGIN:VALARM\r\nEND:VALARM\r\n", true},
        {"a property in the alarm",   "ACTION:DISPLAY\r\n" + alarm, alarm + alarm,                false},
        {"a value changed",           "SUMMARY:A\r\n",              "SUMMARY:B\r\n",              false},
        {"a property twice",          "SUMMARY:A\r\n",              "SUMMARY:A\r\nSUMMARY:A\r\n", false},
        {"a name with a slash",       "BEGIN:A/B\r\nX:1\r\nEND:A/B\r\n",
                                      "BEGIN:A\r\nBEGIN:B\r\nX:1\r\nEND:B\r\nEND:A\r\n",      false},
        // clang-format on
    };
    for (const Case& c : cases) {
        const IcsEventContent one = ReadIcsEventContent(Object(c.inside));
        const IcsEventContent other = ReadIcsEventContent(Object(c.other));
        // Asked in both directions, because a check that one side merely contains the other would
        // pass one way when a property is there twice.
        EXPECT_EQ(one.SameEvents(other), c.same) << c.name;
        EXPECT_EQ(other.SameEvents(one), c.same) << c.name;
        EXPECT_EQ(one.uid, "a@datelark") << c.name;
        EXPECT_EQ(one.problem, "") << c.name;
    }
}

TEST(IcsEventContent, AnObjectNestedAsDeepAsAllowedIsComparedWhole)
{
    // Object puts the event around the alarms, and that level counts: one alarm fewer than the
    // limit is the deepest that is still compared.
    const IcsEventContent deep = ReadIcsEventContent(Nested(kDeepestComparedNesting - 1));
    EXPECT_EQ(deep.problem, "");
    EXPECT_TRUE(deep.SameEvents(ReadIcsEventContent(Nested(kDeepestComparedNesting - 1))));
    EXPECT_FALSE(deep.SameEvents(ReadIcsEventContent(Nested(kDeepestComparedNesting - 2))));
}

TEST(IcsEventContent, AnObjectBeyondTheLimitsIsNamedButNotCompared)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::string problem;
    };
    // The 20,000 levels come to 840 KB, below 1 MiB, so it is the depth that refuses them. In the
    // last case the value alone has kLargestComparedObject characters, and the lines around it
    // take the text over the limit.
    const Case cases[] = {
        // clang-format off
        {"one component too deep", Nested(kDeepestComparedNesting), "nests components more than 32 deep"},
        {"20,000 deep, 840 KB",    Nested(20'000),                "nests components more than 32 deep"},
        {"over 1 MiB",             Object("SUMMARY:" + std::string(kLargestComparedObject, 'a') + "\r\n"),
                                   "is larger than 1 MiB"},
        // clang-format on
    };
    for (const Case& c : cases) {
        const IcsEventContent content = ReadIcsEventContent(c.text);
        EXPECT_EQ(content.problem, c.problem) << c.name;
        EXPECT_EQ(content.uid, "a@datelark") << c.name;
        EXPECT_EQ(content.canonical, "") << c.name;
        // Content with a problem does not even equal itself. Otherwise two refused objects, both
        // with an empty canonical text, would pass for the same.
        EXPECT_FALSE(content.SameEvents(content)) << c.name;
    }
}

TEST(IcsEventContent, TheUidAndSummaryComeFromTheFirstEvent)
{
    // Three UIDs stand in the way of the right one: the to-do's comes earlier, the alarm's lies
    // inside the first event before its own, and the second event's comes later. The summary loses
    // its escape: "\," becomes ",".
    const IcsEventContent content = ReadIcsEventContent(
        "BEGIN:VCALENDAR\nBEGIN:VTODO\nUID:todo\nSUMMARY:T\nEND:VTODO\n"
        "BEGIN:VEVENT\nBEGIN:VALARM\nUID:alarm\nEND:VALARM\nSUMMARY:Tea\\, not coffee\n"
        "UID:first\nEND:VEVENT\nBEGIN:VEVENT\nUID:second\nSUMMARY:S\nEND:VEVENT\nEND:VCALENDAR\n");
    EXPECT_EQ(content.uid, "first");
    EXPECT_EQ(content.summary, "Tea, not coffee");
}
