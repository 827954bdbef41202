// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/HttpClient.h"

#include <memory>
#include <optional>
#include <string>

struct HttpCredentials
{
    std::string user;                    // empty: the netrc file may name one
    std::optional<std::string> password; // none: the netrc file may hold it
};

// HTTP over libcurl, loaded when the first client is made: certificates checked, http and https
// only, Basic or Digest authentication as the server asks, the user's ~/.netrc read as curl
// reads it, redirects followed only within the request's scheme, host and port (and its
// collection, when it names one), and every request given up when it stalls or runs too long. Nothing it sends is printed.
class CurlHttpClient : public HttpClient
{
public:
    // nullptr, with error saying why, when libcurl cannot be loaded.
    static std::unique_ptr<CurlHttpClient> Create(HttpCredentials credentials, std::string& error);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    bool Send(const HttpRequest& request, HttpResponse& response, std::string& error) override;
    // The password of the requests from now on, in place of the one given or none.
    void SetPassword(std::string password);

private:
    struct Impl;
    explicit CurlHttpClient(std::unique_ptr<Impl> impl);
    bool SendOnce(const HttpRequest& request, HttpResponse& response, std::string& redirect,
                  std::string& error);

    std::unique_ptr<Impl> m_impl;
};
