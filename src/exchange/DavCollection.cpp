// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/DavCollection.h"

#include "exchange/DavXml.h"
#include "text/Catalogue.h"

#include <algorithm>

namespace {

constexpr const char* kXmlType = "Content-Type: application/xml; charset=utf-8";

bool IsSuccess(long status)
{
    return status >= 200 && status < 300;
}

} // namespace

std::string StatusProblem(long status)
{
    const std::string code = std::to_string(status);
    switch (status) {
    case 401:
        return Catalogue::TrUtf8("the server refused the user name or password (401 Unauthorized): "
                                 "give --user NAME and the password in DATELARK_PASSWORD, "
                                 "~/.netrc or the keyring");
    case 403:
        return Catalogue::TrUtf8("the server does not let this user do that (403 Forbidden)");
    case 404:
        return Catalogue::TrUtf8("the server has nothing at that URL (404 Not Found)");
    case 405:
        return Catalogue::TrUtf8("the server does not allow that there (405 Method Not Allowed)");
    case 409:
        return Catalogue::TrUtf8("the folder above it does not exist (409 Conflict)");
    case 412:
        return Catalogue::TrUtf8(
            "changed on the server since it was read (412 Precondition Failed)");
    case 507:
        return Catalogue::TrUtf8("the server has no room left (507 Insufficient Storage)");
    default:
        return Catalogue::TrUtf8("the server answered %1", {code});
    }
}

DavCollection::DavCollection(HttpClient& http, const DavUrl& url)
    : m_http(http), m_url(AsCollection(url))
{
}

bool DavCollection::Send(const HttpRequest& request, HttpResponse& response, std::string& error)
{
    if (!m_http.Send(request, response, error)) {
        error = Catalogue::TrUtf8("cannot reach %1: %2", {m_url.Origin(), error});
        return false;
    }
    return true;
}

bool DavCollection::Probe(CollectionKind& kind, std::string& error)
{
    HttpResponse response;
    if (!Send({"PROPFIND", m_url.Text(), {kXmlType, "Depth: 0"}, CollectionPropfindBody()},
              response, error)) {
        return false;
    }
    if (response.status == 404) {
        kind = CollectionKind::Missing;
        return true;
    }
    if (response.status != 207) {
        error = StatusProblem(response.status);
        return false;
    }
    std::vector<DavResource> resources;
    if (!ParseMultistatus(response.body, resources, error)) {
        return false;
    }
    const auto self = std::find_if(resources.begin(), resources.end(), [this](const auto& r) {
        DavUrl url;
        return ResolveHref(m_url, r.href, url) && AsCollection(url).path == m_url.path;
    });
    const DavResource* found = self != resources.end() ? &*self
                               : resources.size() == 1 ? &resources.front()
                                                       : nullptr;
    if (found == nullptr || found->status != 200) {
        error = Catalogue::TrUtf8("the server's answer does not describe that URL");
        return false;
    }
    kind = found->isCalendar      ? CollectionKind::Calendar
           : found->isAddressBook ? CollectionKind::AddressBook
           : found->isCollection  ? CollectionKind::OtherCollection
                                  : CollectionKind::NotCollection;
    return true;
}

bool DavCollection::MakeCalendar(const std::string& displayName, std::string& error)
{
    HttpResponse response;
    if (!Send({"MKCALENDAR", m_url.Text(), {kXmlType}, MkcalendarBody(displayName)}, response,
              error)) {
        return false;
    }
    if (response.status != 201) {
        error = Catalogue::TrUtf8("cannot make the calendar: %1", {StatusProblem(response.status)});
        return false;
    }
    return true;
}

bool DavCollection::List(const std::string& body, std::vector<HeldObject>& objects,
                         std::string& error)
{
    HttpResponse response;
    if (!Send({"REPORT", m_url.Text(), {kXmlType, "Depth: 1"}, body}, response, error)) {
        return false;
    }
    if (response.status != 207) {
        error = Catalogue::TrUtf8("cannot read what the collection holds: %1",
                                  {StatusProblem(response.status)});
        return false;
    }
    std::vector<DavResource> resources;
    if (!ParseMultistatus(response.body, resources, error)) {
        return false;
    }
    objects.clear();
    for (DavResource& resource : resources) {
        DavUrl url;
        if (resource.status != 200 || resource.isCollection ||
            !ResolveHref(m_url, resource.href, url) || !IsMemberOf(url, m_url)) {
            continue;
        }
        objects.push_back({std::move(url), std::move(resource.etag), std::move(resource.data)});
    }
    return true;
}

bool DavCollection::ListCalendarObjects(std::vector<HeldObject>& objects, std::string& error)
{
    return List(CalendarQueryBody(), objects, error);
}

bool DavCollection::ListCards(std::vector<HeldObject>& cards, std::string& error)
{
    return List(AddressbookQueryBody(), cards, error);
}

DavCollection::Outcome DavCollection::Apply(const PublishStep& step, std::string& error)
{
    HttpRequest request;
    request.url = step.url.Text();
    request.redirectsWithin = m_url;
    if (step.action == PublishAction::Delete) {
        request.method = "DELETE";
        request.headers = {"If-Match: " + step.etag};
    } else {
        request.method = "PUT";
        request.headers = {"Content-Type: text/calendar; charset=utf-8",
                           step.action == PublishAction::Create ? std::string("If-None-Match: *")
                                                                : "If-Match: " + step.etag};
        request.body = *step.text;
    }
    HttpResponse response;
    if (!Send(request, response, error)) {
        return Outcome::Unreachable;
    }
    if (!IsSuccess(response.status)) {
        error = StatusProblem(response.status);
        return response.status == 412 ? Outcome::Conflict : Outcome::Refused;
    }
    return Outcome::Done;
}
