// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/PublishPlan.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

std::string Calendar(const std::string& uid, const std::string& description,
                     const std::string& stamp = "20240101T000000Z")
{
    return "BEGIN:VCALENDAR\r\nPRODID:-//Datelark//datelark-cli 1.0//EN\r\nVERSION:2.0\r\n"
           "BEGIN:VEVENT\r\nUID:" +
           uid + "\r\nDTSTAMP:" + stamp +
           "\r\nDTSTART;VALUE=DATE:19850412\r\nRRULE:FREQ=YEARLY\r\n"
           "SUMMARY:Ann Adams's birthday\r\nDESCRIPTION:" +
           description +
           "\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-P3D\r\n"
           "DESCRIPTION:Ann Adams's birthday\r\nEND:VALARM\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

// The same event as a server writes it back: properties reordered, lines folded elsewhere,
// its own PRODID line first, escapes of its own.
std::string Rewritten(const std::string& uid, const std::string& description)
{
    return "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//Datelark//datelark-cli 1.0//EN\n"
           "BEGIN:VEVENT\nsummary:Ann Adams's birthday\nDTSTART;value=DATE:19850412\n"
           "DESCRIPTION:" +
           description.substr(0, 10) + "\n " + description.substr(10) +
           "\nDTSTAMP:20991231T235959Z\nUID:" + uid +
           "\nRRULE:FREQ=YEARLY\nBEGIN:VALARM\nDESCRIPTION:Ann Adams's birthday\nTRIGGER:-P3D\n"
           "ACTION:DISPLAY\nEND:VALARM\nX-SERVER-NOTE:kept\nEND:VEVENT\nEND:VCALENDAR\n";
}

DavUrl Url(const std::string& text)
{
    DavUrl url;
    std::string error;
    EXPECT_TRUE(ParseDavUrl(text, url, error)) << error;
    return url;
}

} // namespace

TEST(PublishPlan, WritesOnlyTheDifferenceAndNeverAnotherProgramsEvent)
{
    const std::string notes = "Born 12 April 1985\\n\\nTea\\, not coffee";
    const std::vector<WantedEvent> wanted = {
        {"same@datelark", "Same", Calendar("same@datelark", notes, "20250606T060606Z"), ""},
        {"edited@datelark", "Edited", Calendar("edited@datelark", "Born 12 April 1985"), ""},
        {"new@datelark", "New", Calendar("new@datelark", notes), ""},
    };
    const DavUrl collection = Url("https://h/cal");
    const std::vector<HeldObject> held = {
        {Url("https://h/cal/x1.ics"), "\"1\"", Rewritten("same@datelark", notes)},
        {Url("https://h/cal/x2.ics"), "\"2\"", Calendar("edited@datelark", notes)},
        {Url("https://h/cal/x3.ics"), "\"3\"", Calendar("gone@datelark", notes)},
        {Url("https://h/cal/x4.ics"), "\"4\"", Calendar("party@example.org", notes)},
        {Url("https://h/cal/x5.ics"), "\"5\"", Calendar("x@datelark.example.org", notes)},
        {Url("https://h/cal/x6.ics"), "\"6\"", Calendar("same@datelark", notes)},
        {Url("https://h/cal/x7.ics"), "\"7\"",
         "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\n"
         "UID:todo@datelark\r\nEND:VTODO\r\nEND:VCALENDAR\r\n"},
    };
    const PublishPlan plan = PlanPublish(wanted, held, collection);
    struct Step
    {
        PublishAction action;
        std::string url;
        std::string etag;
        std::string uid;
    };
    const std::vector<Step> expected = {
        // clang-format off
        {PublishAction::Update, "https://h/cal/x2.ics",               "\"2\"", "edited@datelark"},
        {PublishAction::Create, "https://h/cal/new%40datelark.ics",   "",      "new@datelark"},
        {PublishAction::Delete, "https://h/cal/x3.ics",               "\"3\"", "gone@datelark"},
        {PublishAction::Delete, "https://h/cal/x6.ics",               "\"6\"", "same@datelark"},
        // clang-format on
    };
    ASSERT_EQ(plan.steps.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].uid);
        EXPECT_EQ(plan.steps[i].action, expected[i].action);
        EXPECT_EQ(plan.steps[i].url.Text(), expected[i].url);
        EXPECT_EQ(plan.steps[i].etag, expected[i].etag);
        EXPECT_EQ(plan.steps[i].uid, expected[i].uid);
    }
    EXPECT_EQ(plan.steps[0].text, &wanted[1].text);
    EXPECT_EQ(plan.steps[1].text, &wanted[2].text);
    EXPECT_EQ(plan.steps[2].summary, "Ann Adams's birthday");
    EXPECT_EQ(plan.unchanged, 1);
    EXPECT_EQ(plan.foreign, 3);
    EXPECT_TRUE(plan.withoutEtag.empty());
}

TEST(PublishPlan, AnObjectWithoutAnEtagIsNotWrittenBlindly)
{
    const std::vector<WantedEvent> wanted = {
        {"a@datelark", "A", Calendar("a@datelark", "new text"), ""}};
    const std::vector<HeldObject> held = {
        {Url("https://h/c/a.ics"), "", Calendar("a@datelark", "old text")},
        {Url("https://h/c/b.ics"), "", Calendar("b@datelark", "old text")}};
    const PublishPlan plan = PlanPublish(wanted, held, Url("https://h/c/"));
    EXPECT_TRUE(plan.steps.empty());
    EXPECT_EQ(plan.withoutEtag, (std::vector<std::string>{"a@datelark", "b@datelark"}));
}

TEST(PublishPlan, OursAreTheUidsEndingInAtDatelark)
{
    EXPECT_TRUE(IsOurUid("0123456789abcdef@datelark"));
    EXPECT_FALSE(IsOurUid("@datelark"));
    EXPECT_FALSE(IsOurUid("x@datelark.org"));
    EXPECT_FALSE(IsOurUid("x@Datelark"));
    EXPECT_FALSE(IsOurUid(""));
}

TEST(PublishPlan, AnObjectOfOursTooDeepToCompareIsWrittenAnewAndNamed)
{
    std::string deep = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:a@datelark\r\n";
    for (int i = 0; i < 40; ++i) {
        deep += "BEGIN:VALARM\r\n";
    }
    deep += "END:VEVENT\r\nEND:VCALENDAR\r\n";
    const std::vector<WantedEvent> wanted = {{"a@datelark", "A", Calendar("a@datelark", "x"), ""}};
    const std::vector<HeldObject> held = {{Url("https://h/c/a.ics"), "\"1\"", deep}};
    const PublishPlan plan = PlanPublish(wanted, held, Url("https://h/c/"));
    ASSERT_EQ(plan.steps.size(), 1u);
    EXPECT_EQ(plan.steps[0].action, PublishAction::Update);
    EXPECT_EQ(plan.steps[0].url.Text(), "https://h/c/a.ics");
    ASSERT_EQ(plan.uncompared.size(), 1u);
    EXPECT_EQ(plan.uncompared[0].url.Text(), "https://h/c/a.ics");
    EXPECT_EQ(plan.uncompared[0].problem, "nests components more than 32 deep");
}

// An event as a book with an id publishes it, or an older version without one.
namespace {

std::string BookEvent(const std::string& uid, const std::string& bookId,
                      const std::string& description)
{
    std::string text = Calendar(uid, description);
    if (!bookId.empty()) {
        const size_t end = text.find("END:VEVENT");
        text.insert(end, "X-DATELARK-BOOK:" + bookId + "\r\n");
    }
    return text;
}

} // namespace

TEST(PublishPlan, OnlyTheEventsThatNameThisBookAreItsOwn)
{
    const std::vector<WantedEvent> wanted = {
        {"kept@datelark", "Kept", BookEvent("kept@datelark", "me", "text"), "kept-old@datelark"},
        {"moved@datelark", "Moved", BookEvent("moved@datelark", "me", "text"),
         "moved-old@datelark"},
    };
    struct Case
    {
        const char* name;
        std::string uid;
        std::string bookId;
        const char* text;
        std::optional<PublishAction> action; // none: left as it is
    };
    const Case cases[] = {
        // clang-format off
        {"this book's, the same",       "kept@datelark",      "me",    "text",  std::nullopt},
        {"this book's, other text",     "kept@datelark",      "me",    "other", PublishAction::Update},
        {"this book's, gone from it",   "gone@datelark",      "me",    "text",  PublishAction::Delete},
        {"another book's",              "other@datelark",     "other", "text",  std::nullopt},
        {"another book's, same UID",    "moved@datelark",     "other", "other", std::nullopt},
        {"older version's, replaced",   "moved-old@datelark", "",      "text",  PublishAction::Delete},
        {"older version's, unknown",    "who@datelark",       "",      "text",  std::nullopt},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<HeldObject> held = {
            {Url("https://h/c/x.ics"), "\"1\"", BookEvent(c.uid, c.bookId, c.text)}};
        const PublishPlan plan = PlanPublish(wanted, held, Url("https://h/c/"), "me");
        std::vector<PublishStep> onHeld;
        for (const PublishStep& step : plan.steps) {
            if (step.url.Text() == "https://h/c/x.ics") {
                onHeld.push_back(step);
            }
        }
        ASSERT_EQ(onHeld.size(), c.action ? 1u : 0u);
        if (c.action) {
            EXPECT_EQ(onHeld[0].action, *c.action);
        }
    }
}
