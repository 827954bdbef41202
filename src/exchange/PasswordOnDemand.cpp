// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/PasswordOnDemand.h"

#include <utility>

PasswordOnDemand::PasswordOnDemand(CurlHttpClient& http, Source source)
    : m_http(http), m_source(std::move(source))
{
}

bool PasswordOnDemand::Send(const HttpRequest& request, HttpResponse& response, std::string& error)
{
    if (!m_http.Send(request, response, error)) {
        return false;
    }
    if (response.status != 401 || m_asked) {
        return true;
    }
    m_asked = true;
    std::optional<std::string> password = m_source();
    if (!password) {
        return true;
    }
    m_given = true;
    m_http.SetPassword(std::move(*password));
    return m_http.Send(request, response, error);
}
