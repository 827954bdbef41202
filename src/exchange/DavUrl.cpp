// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/DavUrl.h"

#include "text/Catalogue.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int kHttpPort = 80;
constexpr int kHttpsPort = 443;

int DefaultPort(std::string_view scheme)
{
    return scheme == "https" ? kHttpsPort : kHttpPort;
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool IsUnreserved(unsigned char c)
{
    return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~';
}

// Printable ASCII other than space, backslash and the characters RFC 3986 never allows.
bool IsUrlCharacter(unsigned char c)
{
    return c > 0x20 && c < 0x7F && c != '\\' && c != '"' && c != '<' && c != '>' && c != '^' &&
           c != '`' && c != '{' && c != '|' && c != '}';
}

// A dotted quad of plain decimals, each 0-255 without leading zeros: what every resolver
// reads the same way ("0127.0.0.1" is octal to some).
bool ParseIpv4(std::string_view host, int& first)
{
    int parts = 0;
    size_t at = 0;
    while (at <= host.size()) {
        const size_t dot = std::min(host.find('.', at), host.size());
        const std::string_view part = host.substr(at, dot - at);
        if (part.empty() || part.size() > 3 || (part.size() > 1 && part[0] == '0') ||
            !std::all_of(part.begin(), part.end(),
                         [](unsigned char c) { return std::isdigit(c); })) {
            return false;
        }
        const int value = std::stoi(std::string(part));
        if (value > 255) {
            return false;
        }
        first = parts == 0 ? value : first;
        ++parts;
        at = dot + 1;
    }
    return parts == 4;
}

bool IsHostName(std::string_view host)
{
    return !host.empty() && host.front() != '.' && host.front() != '-' &&
           std::all_of(host.begin(), host.end(), [](unsigned char c) {
               return std::isalnum(c) != 0 || c == '-' || c == '.';
           });
}

bool IsIpv6Literal(std::string_view host)
{
    return host.size() > 2 && host.front() == '[' && host.back() == ']' &&
           std::all_of(host.begin() + 1, host.end() - 1, [](unsigned char c) {
               return std::isxdigit(c) != 0 || c == ':' || c == '.';
           });
}

bool ParsePort(std::string_view text, int& port)
{
    if (text.empty() || text.size() > 5 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
        return false;
    }
    port = std::stoi(std::string(text));
    return port >= 1 && port <= 65535;
}

bool ParseAuthority(std::string_view authority, DavUrl& url, std::string& error)
{
    std::string_view host = authority;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        host = authority.substr(0, close == std::string_view::npos ? authority.size() : close + 1);
        const std::string_view rest = authority.substr(host.size());
        if (!rest.empty() && (rest.front() != ':' || rest.size() == 1)) {
            error = Catalogue::TrUtf8("the URL has a bad port");
            return false;
        }
        port = rest.empty() ? rest : rest.substr(1);
    } else if (const size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    url.host = Lower(host);
    int first = 0;
    if (host.empty() ||
        !(IsIpv6Literal(url.host) || ParseIpv4(url.host, first) || IsHostName(url.host))) {
        error = Catalogue::TrUtf8("the URL names no host that can be reached");
        return false;
    }
    url.port = DefaultPort(url.scheme);
    if (!port.empty() && !ParsePort(port, url.port)) {
        error = Catalogue::TrUtf8("the URL has a bad port");
        return false;
    }
    if (port.empty() && authority.back() == ':') {
        error = Catalogue::TrUtf8("the URL has a bad port");
        return false;
    }
    return true;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const int lower = std::tolower(static_cast<unsigned char>(c));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

std::string Decoded(std::string_view path)
{
    std::string out;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '%' && i + 2 < path.size() && HexValue(path[i + 1]) >= 0 &&
            HexValue(path[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(path[i + 1]) * 16 + HexValue(path[i + 2]));
            i += 2;
        } else {
            out += path[i];
        }
    }
    return out;
}

std::string_view WithoutQuery(std::string_view path)
{
    return path.substr(0, path.find('?'));
}

} // namespace

std::string DavUrl::Origin() const
{
    std::string origin = scheme + "://" + host;
    if (port != DefaultPort(scheme)) {
        origin += ":" + std::to_string(port);
    }
    return origin;
}

std::string DavUrl::Text() const
{
    return Origin() + path;
}

bool DavUrl::SameOrigin(const DavUrl& other) const
{
    return scheme == other.scheme && host == other.host && port == other.port;
}

bool DavUrl::IsLoopback() const
{
    int first = 0;
    return host == "localhost" || host == "[::1]" || (ParseIpv4(host, first) && first == 127);
}

bool ParseDavUrl(std::string_view text, DavUrl& url, std::string& error)
{
    const size_t colon = text.find("://");
    const std::string scheme = Lower(text.substr(0, colon == std::string_view::npos ? 0 : colon));
    if (colon == std::string_view::npos || (scheme != "http" && scheme != "https")) {
        error = Catalogue::TrUtf8("the URL is not an http:// or https:// URL");
        return false;
    }
    if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return IsUrlCharacter(c); })) {
        error =
            Catalogue::TrUtf8("the URL has a character a URL cannot hold as it stands (a space, a "
                              "backslash, a non-ASCII letter): escape it with %");
        return false;
    }
    const std::string_view rest = text.substr(colon + 3);
    const size_t end = std::min(rest.find_first_of("/?#"), rest.size());
    const std::string_view authority = rest.substr(0, end);
    if (authority.find('@') != std::string_view::npos) {
        error = Catalogue::TrUtf8(
            "the URL holds a user name or password, which a URL shows to anyone who "
            "sees it; give the user with --user and the password in "
            "DATELARK_PASSWORD or ~/.netrc");
        return false;
    }
    DavUrl parsed;
    parsed.scheme = scheme;
    if (!ParseAuthority(authority, parsed, error)) {
        return false;
    }
    std::string_view path = rest.substr(end);
    path = path.substr(0, path.find('#'));
    parsed.path = path.empty() || path.front() != '/' ? "/" + std::string(path) : std::string(path);
    url = std::move(parsed);
    return true;
}

bool ResolveHref(const DavUrl& base, std::string_view href, DavUrl& resolved)
{
    std::string error;
    DavUrl url;
    if (href.find("://") != std::string_view::npos) {
        if (!ParseDavUrl(href, url, error) || !url.SameOrigin(base)) {
            return false;
        }
    } else {
        url = base;
        if (!href.empty() && href.front() == '/') {
            url.path = std::string(href);
        } else {
            const std::string_view folder = WithoutQuery(base.path);
            url.path = std::string(folder.substr(0, folder.rfind('/') + 1)) + std::string(href);
        }
        if (!std::all_of(url.path.begin(), url.path.end(),
                         [](unsigned char c) { return IsUrlCharacter(c); })) {
            return false;
        }
    }
    resolved = std::move(url);
    return true;
}

bool IsMemberOf(const DavUrl& member, const DavUrl& collection)
{
    if (!member.SameOrigin(collection)) {
        return false;
    }
    std::string folder = Decoded(WithoutQuery(collection.path));
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    const std::string path = Decoded(WithoutQuery(member.path));
    if (path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0) {
        return false;
    }
    const std::string name = path.substr(folder.size());
    return name.find('/') == std::string::npos && name != "." && name != "..";
}

DavUrl AsCollection(DavUrl url)
{
    const size_t query = url.path.find('?');
    const size_t end = query == std::string::npos ? url.path.size() : query;
    if (url.path[end - 1] != '/') {
        url.path.insert(end, "/");
    }
    return url;
}

std::string EscapeSegment(std::string_view name)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}
