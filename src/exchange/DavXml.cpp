// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/DavXml.h"

#include "exchange/SharedLibrary.h"
#include "text/Catalogue.h"

#include <climits>
#include <cstdlib>
#include <libxml/xmlreader.h>
#include <strings.h>

namespace {

#define DATELARK_LIBXML2_FUNCTIONS(X)                                                              \
    X(xmlReaderForMemory)                                                                          \
    X(xmlFreeTextReader)                                                                           \
    X(xmlTextReaderRead)                                                                           \
    X(xmlTextReaderNodeType)                                                                       \
    X(xmlTextReaderIsEmptyElement)                                                                 \
    X(xmlTextReaderConstLocalName)                                                                 \
    X(xmlTextReaderConstNamespaceUri)                                                              \
    X(xmlTextReaderConstValue)                                                                     \
    X(xmlTextReaderSetErrorHandler)

DATELARK_FUNCTION_TABLE(Libxml2, DATELARK_LIBXML2_FUNCTIONS)

const Libxml2* LoadLibxml2(std::string& error)
{
    return LoadFunctionTable<Libxml2>("libxml2", DATELARK_LIBXML2_SONAME, error);
}

constexpr std::string_view kDav = "DAV:";
constexpr std::string_view kCalDav = "urn:ietf:params:xml:ns:caldav";
constexpr std::string_view kCardDav = "urn:ietf:params:xml:ns:carddav";

struct Name
{
    std::string_view space;
    std::string_view local;
    bool Is(std::string_view s, std::string_view l) const { return space == s && local == l; }
};

std::string Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// "HTTP/1.1 404 Not Found" gives 404.
int StatusCode(std::string_view line)
{
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) {
        return 0;
    }
    return std::atoi(std::string(line.substr(space + 1, 3)).c_str());
}

// Walks the elements of a multistatus, keeping the path of names that leads to the current one.
class MultistatusReader
{
public:
    explicit MultistatusReader(std::vector<DavResource>& resources) : m_resources(resources) {}

    void Start(Name name)
    {
        m_path.push_back({std::string(name.space), std::string(name.local)});
        m_text.clear();
        if (Depth() == 1 && !name.Is(kDav, "multistatus")) {
            m_wrongRoot = true;
        } else if (IsAt(kDav, "response", 2)) {
            m_resource = DavResource{};
        } else if (IsAt(kDav, "propstat", 3)) {
            m_found = Found{};
        } else if (Depth() == 6 && Parent(1).Is(kDav, "resourcetype")) {
            m_found.isCollection |= name.Is(kDav, "collection");
            m_found.isCalendar |= name.Is(kCalDav, "calendar");
            m_found.isAddressBook |= name.Is(kCardDav, "addressbook");
        }
    }

    void Text(std::string_view text) { m_text += text; }

    void End()
    {
        if (IsAt(kDav, "href", 3)) {
            m_resource.href = Trimmed(m_text);
        } else if (IsAt(kDav, "status", 3)) {
            m_resource.status = StatusCode(Trimmed(m_text));
        } else if (IsAt(kDav, "status", 4) && Parent(1).Is(kDav, "propstat")) {
            m_found.status = StatusCode(Trimmed(m_text));
        } else if (IsAt(kDav, "getetag", 5)) {
            m_found.etag = Trimmed(m_text);
        } else if (IsAt(kCalDav, "calendar-data", 5) || IsAt(kCardDav, "address-data", 5)) {
            m_found.data = std::move(m_text);
        } else if (IsAt(kDav, "propstat", 3) && m_found.status == 200) {
            m_resource.status = 200;
            m_resource.etag = std::move(m_found.etag);
            m_resource.data = std::move(m_found.data);
            m_resource.isCollection = m_found.isCollection;
            m_resource.isCalendar = m_found.isCalendar;
            m_resource.isAddressBook = m_found.isAddressBook;
        } else if (IsAt(kDav, "response", 2)) {
            m_resources.push_back(std::move(m_resource));
        }
        m_path.pop_back();
        m_text.clear();
    }

    bool WrongRoot() const { return m_wrongRoot; }

private:
    struct Found
    {
        int status = 0;
        std::string etag;
        std::string data;
        bool isCollection = false;
        bool isCalendar = false;
        bool isAddressBook = false;
    };
    struct Element
    {
        std::string space;
        std::string local;
    };

    size_t Depth() const { return m_path.size(); }
    Name Parent(size_t up) const
    {
        const Element& element = m_path[m_path.size() - 1 - up];
        return {element.space, element.local};
    }
    bool IsAt(std::string_view space, std::string_view local, size_t depth) const
    {
        return Depth() == depth && Parent(0).Is(space, local);
    }

    std::vector<DavResource>& m_resources;
    std::vector<Element> m_path;
    std::string m_text;
    DavResource m_resource;
    Found m_found;
    bool m_wrongRoot = false;
};

// The encoding an XML declaration at the start names; empty without one, "?" when its value
// has no end.
std::string_view DeclaredEncoding(std::string_view xml)
{
    if (xml.rfind("<?xml", 0) != 0) {
        return {};
    }
    const std::string_view declaration = xml.substr(0, xml.find("?>"));
    const size_t name = declaration.find("encoding");
    const size_t open = declaration.find_first_of("\"'", name);
    if (name == std::string_view::npos || open == std::string_view::npos) {
        return {};
    }
    const size_t close = declaration.find(declaration[open], open + 1);
    return close == std::string_view::npos ? "?" : declaration.substr(open + 1, close - open - 1);
}

// Whether an answer may be read without libxml2's limits on the size of one text: a card with
// its photo runs past the 10 MB they allow. Those limits also guard against entities that
// multiply what a text says, and with them go the checks on that; only a document type can
// declare such entities, so the limits stay for any answer that has one, or that is in an
// encoding which could spell it other than as the plain bytes "DOCTYPE" (UTF-16, UTF-7,
// EBCDIC). Servers answer in UTF-8 without one.
bool MayReadHuge(std::string_view xml)
{
    if (xml.rfind("\xEF\xBB\xBF", 0) == 0) {
        xml.remove_prefix(3);
    }
    const std::string_view encoding = DeclaredEncoding(xml);
    return !xml.empty() && xml.front() == '<' && xml.find('\0') == std::string_view::npos &&
           xml.find("DOCTYPE") == std::string_view::npos &&
           (encoding.empty() ||
            (encoding.size() == 5 && strncasecmp(encoding.data(), "UTF-8", 5) == 0));
}

std::string_view View(const xmlChar* text)
{
    return text != nullptr ? std::string_view(reinterpret_cast<const char*>(text)) : "";
}

void KeepFirstError(void* arg, const char* message, xmlParserSeverities severity,
                    xmlTextReaderLocatorPtr)
{
    auto* error = static_cast<std::string*>(arg);
    // Called from libxml2's frames, which no exception may pass: without memory for the
    // message, the answer is still said to be no well-formed XML.
    try {
        if (error->empty() && (severity == XML_PARSER_SEVERITY_ERROR ||
                               severity == XML_PARSER_SEVERITY_VALIDITY_ERROR)) {
            *error = Trimmed(message != nullptr ? message : "");
        }
    } catch (...) {
        error->clear();
    }
}

} // namespace

bool ParseMultistatus(std::string_view xml, std::vector<DavResource>& resources, std::string& error)
{
    const Libxml2* lib = LoadLibxml2(error);
    if (lib == nullptr) {
        return false;
    }
    if (xml.size() > static_cast<size_t>(INT_MAX)) {
        error = Catalogue::TrUtf8("the server's answer is too large");
        return false;
    }
    // No XML_PARSE_NOENT or DTDLOAD: entities stay unexpanded and no DTD is read.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                        (MayReadHuge(xml) ? XML_PARSE_HUGE : 0);
    xmlTextReaderPtr reader = lib->xmlReaderForMemory(xml.data(), static_cast<int>(xml.size()),
                                                      nullptr, nullptr, options);
    if (reader == nullptr) {
        error = Catalogue::TrUtf8("the server's answer is no XML");
        return false;
    }
    std::string parseError;
    lib->xmlTextReaderSetErrorHandler(reader, KeepFirstError, &parseError);
    std::vector<DavResource> found;
    MultistatusReader walker(found);
    int result = 0;
    bool sawRoot = false;
    while ((result = lib->xmlTextReaderRead(reader)) == 1 && !walker.WrongRoot()) {
        const int type = lib->xmlTextReaderNodeType(reader);
        if (type == XML_READER_TYPE_ELEMENT) {
            sawRoot = true;
            walker.Start({View(lib->xmlTextReaderConstNamespaceUri(reader)),
                          View(lib->xmlTextReaderConstLocalName(reader))});
            if (lib->xmlTextReaderIsEmptyElement(reader) == 1) {
                walker.End();
            }
        } else if (type == XML_READER_TYPE_END_ELEMENT) {
            walker.End();
        } else if (type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA ||
                   type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE ||
                   type == XML_READER_TYPE_WHITESPACE) {
            walker.Text(View(lib->xmlTextReaderConstValue(reader)));
        }
    }
    lib->xmlFreeTextReader(reader);
    if (result < 0 || !sawRoot) {
        error =
            parseError.empty()
                ? Catalogue::TrUtf8("the server's answer is no well-formed XML")
                : Catalogue::TrUtf8("the server's answer is no well-formed XML: %1", {parseError});
        return false;
    }
    if (walker.WrongRoot()) {
        error = Catalogue::TrUtf8("the server's answer is no WebDAV multistatus");
        return false;
    }
    resources = std::move(found);
    return true;
}

std::string XmlEscape(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string CollectionPropfindBody()
{
    return R"(<?xml version="1.0" encoding="utf-8"?>
<d:propfind xmlns:d="DAV:">
  <d:prop><d:resourcetype/></d:prop>
</d:propfind>
)";
}

std::string CalendarQueryBody()
{
    return R"(<?xml version="1.0" encoding="utf-8"?>
<c:calendar-query xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">
  <d:prop><d:getetag/><c:calendar-data/></d:prop>
  <c:filter><c:comp-filter name="VCALENDAR"><c:comp-filter name="VEVENT"/></c:comp-filter></c:filter>
</c:calendar-query>
)";
}

std::string AddressbookQueryBody()
{
    return R"(<?xml version="1.0" encoding="utf-8"?>
<card:addressbook-query xmlns:d="DAV:" xmlns:card="urn:ietf:params:xml:ns:carddav">
  <d:prop><d:getetag/><card:address-data/></d:prop>
  <card:filter/>
</card:addressbook-query>
)";
}

std::string MkcalendarBody(std::string_view displayName)
{
    return R"(<?xml version="1.0" encoding="utf-8"?>
<c:mkcalendar xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">
  <d:set><d:prop>
    <d:displayname>)" +
           XmlEscape(displayName) + R"(</d:displayname>
    <c:supported-calendar-component-set><c:comp name="VEVENT"/></c:supported-calendar-component-set>
  </d:prop></d:set>
</c:mkcalendar>
)";
}
