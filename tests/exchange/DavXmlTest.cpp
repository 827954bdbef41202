// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/DavXml.h"

#include <gtest/gtest.h>

namespace {

// A calendar-query answer as a sabre/dav server (Nextcloud) words it: other prefixes, a
// propstat of properties it lacks, CDATA, and a member that has gone.
constexpr const char* kSabreAnswer = R"(<?xml version="1.0"?>
<d:multistatus xmlns:d="DAV:" xmlns:s="http://sabredav.org/ns"
               xmlns:cal="urn:ietf:params:xml:ns:caldav" xmlns:oc="http://owncloud.org/ns">
 <d:response>
  <d:href>/remote.php/dav/calendars/ann/birthdays/a%40datelark.ics</d:href>
  <d:propstat>
   <d:prop>
    <d:getetag>&quot;5f3c&quot;</d:getetag>
    <cal:calendar-data><![CDATA[BEGIN:VCALENDAR
SUMMARY:Brown & Lee
END:VCALENDAR
]]></cal:calendar-data>
   </d:prop>
   <d:status>HTTP/1.1 200 OK</d:status>
  </d:propstat>
  <d:propstat>
   <d:prop><oc:owner/></d:prop>
   <d:status>HTTP/1.1 404 Not Found</d:status>
  </d:propstat>
 </d:response>
 <d:response>
  <d:href>/remote.php/dav/calendars/ann/birthdays/gone.ics</d:href>
  <d:status>HTTP/1.1 404 Not Found</d:status>
 </d:response>
</d:multistatus>
)";

// A PROPFIND of a collection as Radicale words it: default namespaces, an empty resourcetype
// child, entities in text.
constexpr const char* kRadicaleAnswer = R"(<?xml version='1.0' encoding='utf-8'?>
<multistatus xmlns="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav">
<response><href>/ann/birthdays/</href><propstat><prop>
<resourcetype><C:calendar /><collection /></resourcetype>
<getetag>"a&amp;b"</getetag>
</prop><status>HTTP/1.1 200 OK</status></propstat></response>
</multistatus>)";

} // namespace

TEST(DavXml, ReadsEachResponseAndOnlyTheFoundProperties)
{
    std::vector<DavResource> resources;
    std::string error;
    ASSERT_TRUE(ParseMultistatus(kSabreAnswer, resources, error)) << error;
    ASSERT_EQ(resources.size(), 2u);
    EXPECT_EQ(resources[0].href, "/remote.php/dav/calendars/ann/birthdays/a%40datelark.ics");
    EXPECT_EQ(resources[0].status, 200);
    EXPECT_EQ(resources[0].etag, "\"5f3c\"");
    EXPECT_EQ(resources[0].data, "BEGIN:VCALENDAR\nSUMMARY:Brown & Lee\nEND:VCALENDAR\n");
    EXPECT_FALSE(resources[0].isCollection);
    EXPECT_EQ(resources[1].status, 404);
    EXPECT_EQ(resources[1].data, "");

    ASSERT_TRUE(ParseMultistatus(kRadicaleAnswer, resources, error)) << error;
    ASSERT_EQ(resources.size(), 1u);
    EXPECT_TRUE(resources[0].isCollection);
    EXPECT_TRUE(resources[0].isCalendar);
    EXPECT_FALSE(resources[0].isAddressBook);
    EXPECT_EQ(resources[0].etag, "\"a&b\"");
}

TEST(DavXml, AnythingButAMultistatusIsRefusedWithAReason)
{
    struct Case
    {
        const char* name;
        const char* body;
        const char* reason;
    };
    const Case cases[] = {
        // clang-format off
        {"empty",          "",                                        "no well-formed XML"},
        {"an HTML page",   "<html><body>Login</body></html>",         "no WebDAV multistatus"},
        {"cut short",      "<d:multistatus xmlns:d=\"DAV:\"><d:resp", "no well-formed XML"},
        {"wrong namespace", "<multistatus xmlns=\"urn:x\"/>",         "no WebDAV multistatus"},
        // clang-format on
    };
    for (const Case& c : cases) {
        std::vector<DavResource> resources;
        std::string error;
        EXPECT_FALSE(ParseMultistatus(c.body, resources, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST(DavXml, AnExternalEntityIsNeverFetched)
{
    const std::string body = R"(<?xml version="1.0"?>
<!DOCTYPE d:multistatus [<!ENTITY secret SYSTEM "file:///etc/passwd">]>
<d:multistatus xmlns:d="DAV:" xmlns:cal="urn:ietf:params:xml:ns:caldav"><d:response>
<d:href>/c/a.ics</d:href><d:propstat><d:prop><cal:calendar-data>x&secret;y</cal:calendar-data>
</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response></d:multistatus>)";
    std::vector<DavResource> resources;
    std::string error;
    ASSERT_TRUE(ParseMultistatus(body, resources, error)) << error;
    ASSERT_EQ(resources.size(), 1u);
    EXPECT_EQ(resources[0].data, "xy");
}

TEST(DavXml, TheCalendarsNameIsEscapedInItsRequest)
{
    const std::string body = MkcalendarBody("Datelark: <Ann & \"Bo\">");
    EXPECT_NE(
        body.find("<d:displayname>Datelark: &lt;Ann &amp; &quot;Bo&quot;&gt;</d:displayname>"),
        std::string::npos)
        << body;
}
