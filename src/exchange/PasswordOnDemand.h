// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/CurlHttpClient.h"

#include <functional>
#include <optional>
#include <string>

// Sends without a password of its own until the server asks for one: at the first answer 401
// it takes the password its source gives, once, and sends the request again. So a server that
// wants none (one on this machine, say) is never sent one, and the keyring is asked, and may
// ask the user to unlock it, only when a password is wanted.
class PasswordOnDemand : public HttpClient
{
public:
    // The password, or none when there is none to give.
    using Source = std::function<std::optional<std::string>()>;

    PasswordOnDemand(CurlHttpClient& http, Source source);

    bool Send(const HttpRequest& request, HttpResponse& response, std::string& error) override;

    // Whether the source was asked, and whether it gave a password.
    bool Asked() const { return m_asked; }
    bool Given() const { return m_given; }

private:
    CurlHttpClient& m_http;
    Source m_source;
    bool m_asked = false;
    bool m_given = false;
};
