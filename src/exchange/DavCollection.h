// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/DavUrl.h"
#include "exchange/HttpClient.h"
#include "exchange/PublishPlan.h"

#include <string>
#include <vector>

enum class CollectionKind
{
    Missing,         // 404: nothing at the URL
    Calendar,        // a CalDAV calendar
    AddressBook,     // a CardDAV address book
    OtherCollection, // a folder, but neither
    NotCollection,   // a single resource
};

// The WebDAV requests on one collection. Every false comes with error saying why in a line a
// user can act on; no error repeats a password.
class DavCollection
{
public:
    DavCollection(HttpClient& http, const DavUrl& url);

    const DavUrl& Url() const { return m_url; }

    bool Probe(CollectionKind& kind, std::string& error);
    bool MakeCalendar(const std::string& displayName, std::string& error);
    // The collection's VEVENT objects, or its vCards, each with its URL and ETag. Members
    // outside the collection are left out: they are no concern of it.
    bool ListCalendarObjects(std::vector<HeldObject>& objects, std::string& error);
    bool ListCards(std::vector<HeldObject>& cards, std::string& error);
    enum class Outcome
    {
        Done,
        Conflict,    // the object changed on the server since it was read (412)
        Refused,     // any other status but success
        Unreachable, // no answer at all
    };
    // Carries out one step of a plan; error says why when it is not done.
    Outcome Apply(const PublishStep& step, std::string& error);

private:
    bool Send(const HttpRequest& request, HttpResponse& response, std::string& error);
    bool List(const std::string& body, std::vector<HeldObject>& objects, std::string& error);

    HttpClient& m_http;
    DavUrl m_url;
};

// A line for a status the server answered with, for an error message.
std::string StatusProblem(long status);
