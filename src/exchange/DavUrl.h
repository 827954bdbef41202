// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The address of a WebDAV collection or of one of its members, read strictly: only http and
// https, a host of letters, digits, dots and hyphens or an IP address, and only the
// characters a URL may hold as they stand, so that it means to us what it means to the
// transport that sends the request. libcurl's own URL API is no stand-in: it reads
// "https://h\@evil.example/" as a URL of the host evil.example, takes "https:///c/" as one of
// the host c, "0127.0.0.1" as 87.0.0.1, and port 0, an empty port, underscores in a host name
// and raw non-ASCII bytes, which the checks here would all still have to refuse.
struct DavUrl
{
    std::string scheme; // "http" or "https"
    std::string host;   // lower case; an IPv6 address in its brackets
    int port = 0;       // the scheme's own when the URL names none
    std::string path;   // from its '/' on, escapes as written, query included

    // scheme://host[:port]path, the port only when it is not the scheme's own.
    std::string Text() const;
    // scheme://host[:port], what a request may be redirected within.
    std::string Origin() const;
    bool SameOrigin(const DavUrl& other) const;
    // 127.0.0.0/8, ::1 or localhost: the one place plain http may go, since nothing on the way
    // could read the password.
    bool IsLoopback() const;
};

// Reads text into url. False with error saying why, a whole sentence ("the URL has a bad
// port"), when it is no URL of the kind above; a URL with a user name or password in it is
// refused, and error then does not repeat it.
bool ParseDavUrl(std::string_view text, DavUrl& url, std::string& error);

// The URL a server's href names, seen from base: an absolute URL, an absolute path, or a path
// relative to base's folder. False when it is none of these or lies on another origin.
bool ResolveHref(const DavUrl& base, std::string_view href, DavUrl& resolved);

// Whether member lies directly in the collection (one segment below it, neither "." nor ".."),
// comparing the paths with their escapes decoded.
bool IsMemberOf(const DavUrl& member, const DavUrl& collection);

// The collection's URL with a '/' at the end of its path, the form servers answer to.
DavUrl AsCollection(DavUrl url);

// A path segment for a name, every character but letters, digits and "-._~" escaped.
std::string EscapeSegment(std::string_view name);
