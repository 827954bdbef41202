// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One response of a WebDAV multistatus: a resource and the properties the server found.
struct DavResource
{
    std::string href;
    // The status of the found properties ("200"), or of the response itself when it has no
    // properties; 0 when it names none.
    int status = 0;
    std::string etag;
    std::string data; // calendar-data or address-data, as text
    bool isCollection = false;
    bool isCalendar = false;
    bool isAddressBook = false;
};

// The responses of a multistatus body (RFC 4918), read by libxml2, loaded when first needed.
// Only properties under a 200 status count. No external entity or DTD is fetched. False, with
// error saying why, when the body is no multistatus.
bool ParseMultistatus(std::string_view xml, std::vector<DavResource>& resources,
                      std::string& error);

// Request bodies.
std::string CollectionPropfindBody(); // resourcetype, at Depth 0
std::string CalendarQueryBody();      // every VEVENT object with its ETag and data
std::string AddressbookQueryBody();   // every vCard with its ETag and data
std::string MkcalendarBody(std::string_view displayName); // a calendar of events

// Text as XML character data: &, <, > and quotes escaped.
std::string XmlEscape(std::string_view text);
