// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/DavUrl.h"

#include <optional>
#include <string>
#include <vector>

struct HttpRequest
{
    std::string method; // "PROPFIND", "PUT", ...
    std::string url;
    std::vector<std::string> headers; // "Name: value"
    std::string body;
    // When set, a redirect is followed only to a member of this collection, as an href the
    // collection lists is only taken when it names one.
    std::optional<DavUrl> redirectsWithin = std::nullopt;
};

struct HttpResponse
{
    long status = 0;
    std::string etag; // the ETag header as sent, quotes included; empty without one
    std::string body;
};

// Sends requests to one server. The WebDAV steps are written against this, so that they can be
// tested on recorded answers.
class HttpClient
{
public:
    virtual ~HttpClient() = default;

    // Sends the request and gives the final answer, after any redirects within the request's
    // origin. False, with error saying why, when no answer came (no connection, a certificate
    // that is not trusted, a time-out, a redirect elsewhere); a status of 4xx or 5xx is an
    // answer.
    virtual bool Send(const HttpRequest& request, HttpResponse& response, std::string& error) = 0;
};
