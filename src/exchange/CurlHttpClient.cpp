// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/CurlHttpClient.h"

#include "exchange/DavUrl.h"
#include "exchange/SharedLibrary.h"
#include "text/Catalogue.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <exception>
#include <strings.h>

// The type-checking macros would turn every call of curl_easy_setopt into one of the linked
// function, which this file never links.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

namespace {

// Linked in, libcurl and the TLS libraries it brings would be loaded at every start of the
// companion; only the commands that talk to a server load it.
#define DATELARK_LIBCURL_FUNCTIONS(X)                                                              \
    X(curl_global_init)                                                                            \
    X(curl_easy_init)                                                                              \
    X(curl_easy_cleanup)                                                                           \
    X(curl_easy_reset)                                                                             \
    X(curl_easy_setopt)                                                                            \
    X(curl_easy_perform)                                                                           \
    X(curl_easy_getinfo)                                                                           \
    X(curl_easy_strerror)                                                                          \
    X(curl_slist_append)                                                                           \
    X(curl_slist_free_all)

DATELARK_FUNCTION_TABLE(Libcurl, DATELARK_LIBCURL_FUNCTIONS)

bool StartLibcurl(const Libcurl& curl, std::string& error)
{
    if (curl.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error = Catalogue::TrUtf8("libcurl could not start");
        return false;
    }
    return true;
}

const Libcurl* LoadLibcurl(std::string& error)
{
    return LoadFunctionTable<Libcurl>("libcurl", DATELARK_LIBCURL_SONAME, error, StartLibcurl);
}

// What libcurl's commonest failures mean, for a language of the window; libcurl words them in
// English only.
const char* ReasonOf(CURLcode result)
{
    switch (result) {
    case CURLE_COULDNT_RESOLVE_PROXY:
        return Catalogue::Mark("the proxy's name is not known");
    case CURLE_COULDNT_RESOLVE_HOST:
        return Catalogue::Mark("the server's name is not known");
    case CURLE_COULDNT_CONNECT:
        return Catalogue::Mark("no connection to the server");
    case CURLE_OPERATION_TIMEDOUT:
        return Catalogue::Mark("the server did not answer in time");
    case CURLE_SSL_CONNECT_ERROR:
        return Catalogue::Mark("no secure connection could be made");
    case CURLE_PEER_FAILED_VERIFICATION:
        return Catalogue::Mark("the server's certificate is not trusted");
    case CURLE_GOT_NOTHING:
        return Catalogue::Mark("the server sent no answer");
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return Catalogue::Mark("the connection broke off");
    default:
        return nullptr;
    }
}

// libcurl's own words name the host, the port and the cause; they stay where the person's
// language has no words for the cause, in English above all.
std::string FailureText(const Libcurl& curl, CURLcode result, const char* detail)
{
    if (const char* reason = ReasonOf(result)) {
        std::string own = Catalogue::TrUtf8(reason);
        if (own != reason) {
            return own;
        }
    }
    return detail[0] != '\0' ? detail : curl.curl_easy_strerror(result);
}

constexpr long kConnectSeconds = 30;
constexpr long kStalledSeconds = 60; // less than a byte a second for this long ends a request
constexpr long kRequestSeconds = 300;
constexpr int kMostRedirects = 5;
// An address book of photos runs to tens of megabytes; past this it is no answer we want.
constexpr size_t kLargestAnswer = size_t{256} << 20;

struct Received
{
    std::string body;
    std::string etag;
    bool tooLarge = false;
    // What a callback threw (no memory left), to be thrown again once libcurl has returned:
    // an exception must not pass through its frames.
    std::exception_ptr thrown;
};

// Runs a callback's work; 0, which makes libcurl end the transfer, when it throws.
template <typename Work> size_t Guarded(Received& received, size_t bytes, Work work)
{
    try {
        return work() ? bytes : 0;
    } catch (...) {
        received.thrown = std::current_exception();
        return 0;
    }
}

void ReadHeader(Received& received, std::string_view line)
{
    if (line.rfind("HTTP/", 0) == 0) {
        received.etag.clear();
    } else if (line.size() > 5 && strncasecmp(line.data(), "ETag:", 5) == 0) {
        line.remove_prefix(5);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) {
            line.remove_prefix(1);
        }
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) {
            line.remove_suffix(1);
        }
        received.etag = std::string(line);
    }
}

size_t TakeBody(char* data, size_t size, size_t count, void* user)
{
    auto& received = *static_cast<Received*>(user);
    const size_t bytes = size * count;
    return Guarded(received, bytes, [&] {
        if (received.body.size() + bytes > kLargestAnswer) {
            received.tooLarge = true;
            return false;
        }
        received.body.append(data, bytes);
        return true;
    });
}

// Every answer's headers pass through here, those of a 401 before the authenticated one too,
// so the ETag is taken anew for each.
size_t TakeHeader(char* data, size_t size, size_t count, void* user)
{
    auto& received = *static_cast<Received*>(user);
    const size_t bytes = size * count;
    return Guarded(received, bytes, [&] {
        ReadHeader(received, std::string_view(data, bytes));
        return true;
    });
}

// libcurl gives the target of a redirect with the user and password it sent in it; the
// target is checked, and requested, without them.
std::string WithoutCredentials(std::string_view url)
{
    const size_t start = url.find("://");
    if (start == std::string_view::npos) {
        return std::string(url);
    }
    const size_t host = start + 3;
    const size_t end = std::min(url.find_first_of("/?#", host), url.size());
    const size_t at = url.substr(host, end - host).rfind('@');
    if (at == std::string_view::npos) {
        return std::string(url);
    }
    return std::string(url.substr(0, host)) + std::string(url.substr(host + at + 1));
}

bool IsRedirect(long status)
{
    return status == 301 || status == 302 || status == 307 || status == 308;
}

} // namespace

struct CurlHttpClient::Impl
{
    const Libcurl* curl = nullptr;
    CURL* handle = nullptr;
    HttpCredentials credentials;
};

std::unique_ptr<CurlHttpClient> CurlHttpClient::Create(HttpCredentials credentials,
                                                       std::string& error)
{
    const Libcurl* curl = LoadLibcurl(error);
    if (curl == nullptr) {
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->curl = curl;
    impl->handle = curl->curl_easy_init();
    if (impl->handle == nullptr) {
        error = Catalogue::TrUtf8("libcurl could not start a connection");
        return nullptr;
    }
    impl->credentials = std::move(credentials);
    return std::unique_ptr<CurlHttpClient>(new CurlHttpClient(std::move(impl)));
}

CurlHttpClient::CurlHttpClient(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

CurlHttpClient::~CurlHttpClient()
{
    m_impl->curl->curl_easy_cleanup(m_impl->handle);
}

void CurlHttpClient::SetPassword(std::string password)
{
    m_impl->credentials.password = std::move(password);
}

bool CurlHttpClient::Send(const HttpRequest& request, HttpResponse& response, std::string& error)
{
    DavUrl origin;
    if (!ParseDavUrl(request.url, origin, error)) {
        return false;
    }
    HttpRequest current = request;
    for (int hop = 0; hop <= kMostRedirects; ++hop) {
        std::string redirect;
        if (!SendOnce(current, response, redirect, error)) {
            return false;
        }
        if (!IsRedirect(response.status) || redirect.empty()) {
            return true;
        }
        DavUrl target;
        std::string ignored;
        if (!ParseDavUrl(WithoutCredentials(redirect), target, ignored) ||
            !target.SameOrigin(origin)) {
            error = Catalogue::TrUtf8(
                "the server redirected the request away from %1; not followed", {origin.Origin()});
            return false;
        }
        if (request.redirectsWithin && !IsMemberOf(target, *request.redirectsWithin)) {
            error = Catalogue::TrUtf8("the server redirected the request out of %1; not followed",
                                      {request.redirectsWithin->Text()});
            return false;
        }
        current.url = target.Text();
    }
    error = Catalogue::TrUtf8("the server redirected the request more than %1 times",
                              {std::to_string(kMostRedirects)});
    return false;
}

bool CurlHttpClient::SendOnce(const HttpRequest& request, HttpResponse& response,
                              std::string& redirect, std::string& error)
{
    const Libcurl& curl = *m_impl->curl;
    CURL* handle = m_impl->handle;
    // A reset keeps the open connection and the authentication the server chose.
    curl.curl_easy_reset(handle);
    char errorText[CURL_ERROR_SIZE] = {};
    Received received;
    curl_slist* headers = nullptr;
    bool listed = true;
    for (const std::string& header : request.headers) {
        curl_slist* longer = curl.curl_slist_append(headers, header.c_str());
        listed = listed && longer != nullptr;
        headers = longer != nullptr ? longer : headers;
    }
    // No "Expect: 100-continue" pause before each body.
    curl_slist* longer = curl.curl_slist_append(headers, "Expect:");
    headers = longer != nullptr ? longer : headers;

    curl.curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl.curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl.curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl.curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl.curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    curl.curl_easy_setopt(handle, CURLOPT_TIMEOUT, kRequestSeconds);
    curl.curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl.curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
    curl.curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl.curl_easy_setopt(handle, CURLOPT_USERAGENT, "datelark-cli/" DATELARK_VERSION);
    curl.curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    curl.curl_easy_setopt(handle, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_OPTIONAL));
    curl.curl_easy_setopt(handle, CURLOPT_HTTPAUTH,
                          static_cast<unsigned long>(CURLAUTH_BASIC | CURLAUTH_DIGEST));
    if (!m_impl->credentials.user.empty()) {
        curl.curl_easy_setopt(handle, CURLOPT_USERNAME, m_impl->credentials.user.c_str());
    }
    if (m_impl->credentials.password) {
        curl.curl_easy_setopt(handle, CURLOPT_PASSWORD, m_impl->credentials.password->c_str());
    }
    curl.curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (!request.body.empty()) {
        curl.curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
        curl.curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                              static_cast<curl_off_t>(request.body.size()));
    }
    curl.curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    curl.curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, TakeBody);
    curl.curl_easy_setopt(handle, CURLOPT_WRITEDATA, &received);
    curl.curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, TakeHeader);
    curl.curl_easy_setopt(handle, CURLOPT_HEADERDATA, &received);

    const CURLcode result = listed ? curl.curl_easy_perform(handle) : CURLE_OUT_OF_MEMORY;
    curl.curl_slist_free_all(headers);
    if (received.thrown) {
        std::rethrow_exception(received.thrown);
    }
    if (result != CURLE_OK) {
        error = received.tooLarge ? Catalogue::TrUtf8("the server's answer is larger than 256 MiB")
                                  : FailureText(curl, result, errorText);
        return false;
    }
    long status = 0;
    curl.curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    char* location = nullptr;
    curl.curl_easy_getinfo(handle, CURLINFO_REDIRECT_URL, &location);
    redirect = location != nullptr ? location : "";
    response.status = status;
    response.etag = std::move(received.etag);
    response.body = std::move(received.body);
    return true;
}
