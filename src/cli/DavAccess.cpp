// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/DavAccess.h"

#include "cli/CliOptions.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int CheckDavUrl(const char* command, const char* urlText, DavUrl& url)
{
    std::string error;
    if (!ParseDavUrl(urlText, url, error)) {
        ReportUsageError("%s: the URL %s", command, error.c_str());
        return kExitUsage;
    }
    if (url.scheme == "http" && !url.IsLoopback()) {
        ReportUsageError("%s: %s: plain http:// would send the password and the book unprotected; "
                         "use https:// (http:// is only for a server on this machine)",
                         command, url.Text().c_str());
        return kExitUsage;
    }
    return kExitOk;
}

int OpenDavClient(const char* command, const char* user, DavAccess& access)
{
    HttpCredentials credentials;
    const char* password = std::getenv("DATELARK_PASSWORD");
    if (password != nullptr && user == nullptr) {
        ReportUsageError("%s: DATELARK_PASSWORD is set, but no --user says whose it is", command);
        return kExitUsage;
    }
    if (user != nullptr) {
        credentials.user = user;
    }
    if (password != nullptr) {
        credentials.password = password;
    }
    std::string error;
    access.http = CurlHttpClient::Create(std::move(credentials), error);
    if (access.http == nullptr) {
        std::fprintf(stderr, "%s: %s\n", kProgramName, error.c_str());
        return kExitFailed;
    }
    return kExitOk;
}
