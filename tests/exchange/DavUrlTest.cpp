// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/DavUrl.h"

#include <gtest/gtest.h>

TEST(DavUrl, ReadsWhatItCanSendAndRefusesTheRest)
{
    struct Case
    {
        const char* name;
        const char* text;
        const char* shown; // nullptr: refused
        bool loopback;
    };
    const Case cases[] = {
        // clang-format off
        {"https, default port",  "https://Dav.Example.org/cal/",         "https://dav.example.org/cal/",   false},
        {"port kept",            "https://dav.example.org:8443/c",       "https://dav.example.org:8443/c", false},
        {"default port dropped", "http://127.0.0.1:80/c/",               "http://127.0.0.1/c/",            true},
        {"no path",              "https://h",                            "https://h/",                     false},
        {"fragment dropped",     "https://h/c/#top",                     "https://h/c/",                   false},
        {"IPv6 loopback",        "http://[::1]:5232/ann/",               "http://[::1]:5232/ann/",         true},
        {"localhost",            "http://localhost:5232/",               "http://localhost:5232/",         true},
        {"127/8",                "http://127.1.2.3/",                    "http://127.1.2.3/",              true},
        {"octal-looking 127",    "http://0127.0.0.1/",                   "http://0127.0.0.1/",             false},
        {"short form",           "http://127.1/",                        "http://127.1/",                  false},
        {"user and password",    "https://ann:pw@h/c/",                  nullptr, false},
        {"user only",            "https://ann@h/c/",                     nullptr, false},
        {"at sign in host",      "https://h@evil.example/",              nullptr, false},
        {"backslash",            "https://h\\@evil.example/",            nullptr, false},
        {"space",                "https://h/my cal/",                    nullptr, false},
        {"ftp",                  "ftp://h/c/",                           nullptr, false},
        {"no scheme",            "dav.example.org/c/",                   nullptr, false},
        {"port 0",               "https://h:0/",                         nullptr, false},
        {"port too big",         "https://h:65536/",                     nullptr, false},
        {"empty port",           "https://h:/",                          nullptr, false},
        {"no host",              "https:///c/",                          nullptr, false},
        {"underscore host",      "https://a_b/",                         nullptr, false},
        // clang-format on
    };
    for (const Case& c : cases) {
        DavUrl url;
        std::string error;
        const bool read = ParseDavUrl(c.text, url, error);
        ASSERT_EQ(read, c.shown != nullptr) << c.name << ": " << error;
        if (read) {
            EXPECT_EQ(url.Text(), c.shown) << c.name;
            EXPECT_EQ(url.IsLoopback(), c.loopback) << c.name;
        } else {
            EXPECT_FALSE(error.empty()) << c.name;
            EXPECT_EQ(error.find("pw"), std::string::npos) << c.name;
        }
    }
}

TEST(DavUrl, HrefsResolveWithinTheOriginAndMembersLieDirectlyBelow)
{
    DavUrl collection;
    std::string error;
    ASSERT_TRUE(ParseDavUrl("https://h/dav/ann%40x/cal/", collection, error));
    struct Case
    {
        const char* name;
        const char* href;
        const char* resolved; // nullptr: not resolved
        bool member;
    };
    const Case cases[] = {
        // clang-format off
        {"absolute path",         "/dav/ann%40x/cal/a.ics",         "https://h/dav/ann%40x/cal/a.ics",  true},
        {"escapes decoded alike", "/dav/ann@x/cal/a.ics",           "https://h/dav/ann@x/cal/a.ics",    true},
        {"relative",              "b.ics",                          "https://h/dav/ann%40x/cal/b.ics",  true},
        {"full URL",              "https://h/dav/ann%40x/cal/c.ics", "https://h/dav/ann%40x/cal/c.ics", true},
        {"the collection itself", "/dav/ann%40x/cal/",              "https://h/dav/ann%40x/cal/",       false},
        {"a folder below",        "/dav/ann%40x/cal/sub/d.ics",     "https://h/dav/ann%40x/cal/sub/d.ics", false},
        {"dot-dot",               "/dav/ann%40x/cal/..",            "https://h/dav/ann%40x/cal/..",     false},
        {"escaped way out",       "/dav/ann%40x/cal/%2e%2e%2fx",    "https://h/dav/ann%40x/cal/%2e%2e%2fx", false},
        {"elsewhere on the host", "/dav/bob/cal/a.ics",             "https://h/dav/bob/cal/a.ics",      false},
        {"another host",          "https://evil.example/cal/a.ics", nullptr, false},
        {"another scheme",        "http://h/dav/ann%40x/cal/a.ics", nullptr, false},
        // clang-format on
    };
    for (const Case& c : cases) {
        DavUrl url;
        const bool resolved = ResolveHref(collection, c.href, url);
        ASSERT_EQ(resolved, c.resolved != nullptr) << c.name;
        if (resolved) {
            EXPECT_EQ(url.Text(), c.resolved) << c.name;
            EXPECT_EQ(IsMemberOf(url, collection), c.member) << c.name;
        }
    }
}

TEST(DavUrl, ASegmentEscapesAllButUnreservedCharacters)
{
    EXPECT_EQ(EscapeSegment("0123abcd@datelark"), "0123abcd%40datelark");
    EXPECT_EQ(EscapeSegment("a b/c?d~e.f_g-h"), "a%20b%2Fc%3Fd~e.f_g-h");
    EXPECT_EQ(EscapeSegment("\xC3\xA9"), "%C3%A9");
}
