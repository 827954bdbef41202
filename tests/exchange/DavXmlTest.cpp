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

// A card with its photo runs past the 10 MB libxml2 allows one text by default. Without a
// document type nothing in the answer can multiply itself, and the limit goes; with one, or in
// an encoding that could hide one, it stays.
TEST(DavXml, ATextOfMoreThan10MBIsReadWhereNoEntityCanMultiplyIt)
{
    const std::string photo(12'000'000, 'Q');
    const std::string body =
        "<d:multistatus xmlns:d=\"DAV:\" xmlns:card=\"urn:ietf:params:xml:ns:carddav\">"
        "<d:response><d:href>/c/a.vcf</d:href><d:propstat><d:prop><card:address-data>" +
        photo +
        "</card:address-data></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>"
        "</d:response></d:multistatus>";
    struct Case
    {
        const char* name;
        std::string prolog;
        bool read;
    };
    const Case cases[] = {
        // clang-format off
        {"no declaration",          "",                                                   true},
        {"UTF-8 declared",          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n",       true},
        {"UTF-8 in single quotes",  "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?>", true},
        {"a document type",         "<!DOCTYPE d:multistatus [<!ENTITY e \"x\">]>",       false},
        {"another encoding",        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",    false},
        // clang-format on
    };
    for (const Case& c : cases) {
        std::vector<DavResource> resources;
        std::string error;
        EXPECT_EQ(ParseMultistatus(c.prolog + body, resources, error), c.read) << c.name;
        if (c.read) {
            ASSERT_EQ(resources.size(), 1u) << c.name;
            EXPECT_EQ(resources[0].data.size(), photo.size()) << c.name;
        } else {
            EXPECT_NE(error.find("huge text node"), std::string::npos) << c.name << ": " << error;
        }
    }
}

// Ten entities of ten references each: 10 GB from 1 KB, were libxml2's guard lifted.
TEST(DavXml, EntitiesThatMultiplyThemselvesAreRefused)
{
    std::string entities = "<!ENTITY a0 \"aaaaaaaaaa\">";
    std::string reference = "&a0;";
    for (int i = 1; i <= 9; ++i) {
        const std::string name = "a" + std::to_string(i);
        entities += "<!ENTITY " + name + " \"";
        for (int j = 0; j < 10; ++j) {
            entities += "&a" + std::to_string(i - 1) + ";";
        }
        entities += "\">";
        reference = "&" + name + ";";
    }
    const std::string body =
        "<?xml version=\"1.0\"?><!DOCTYPE d:multistatus [" + entities +
        "]><d:multistatus xmlns:d=\"DAV:\" xmlns:cal=\"urn:ietf:params:xml:ns:caldav\">"
        "<d:response><d:href>/c/a.ics</d:href><d:propstat><d:prop><cal:calendar-data>" +
        reference +
        "</cal:calendar-data></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>"
        "</d:response></d:multistatus>";
    std::vector<DavResource> resources;
    std::string error;
    EXPECT_FALSE(ParseMultistatus(body, resources, error));
    EXPECT_EQ(error.rfind("the server's answer is no well-formed XML: ", 0), 0u) << error;
}
