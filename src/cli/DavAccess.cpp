// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/DavAccess.h"

#include "cli/CliOptions.h"
#include "exchange/AccountSettings.h"
#include "exchange/Keyring.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int CheckDavUrl(const char* command, const char* urlText, DavUrl& url)
{
    std::string error;
    if (!ParseDavUrl(urlText, url, error)) {
        ReportUsageError("%s: %s", command, error.c_str());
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
    const std::string server = access.url.Origin();
    const std::string name = user != nullptr ? user : "";
    const bool fromEnvironment = password != nullptr;
    access.asking = std::make_unique<PasswordOnDemand>(
        *access.http, [server, name, fromEnvironment]() -> std::optional<std::string> {
            // A password without its user is of no use to the server.
            if (fromEnvironment || name.empty()) {
                return std::nullopt;
            }
            std::string kept;
            std::string why;
            switch (Keyring::Lookup(server, name, kept, why)) {
            case Keyring::Answer::Found:
                return kept;
            case Keyring::Answer::NotFound:
                return std::nullopt;
            case Keyring::Answer::Unavailable:
                std::fprintf(stderr, "%s: no password from the keyring: %s\n", kProgramName,
                             why.c_str());
                return std::nullopt;
            }
            return std::nullopt;
        });
    return kExitOk;
}

const char* UserOrAccounts(const char* given, const char* bookPath, std::string& user)
{
    if (given != nullptr) {
        return given;
    }
    BookAccount account;
    std::string ignored;
    // Settings that cannot be read name no user; the server's answer will say what is missing.
    if (!AccountSettings::ForUser().Read(bookPath, account, ignored) || account.user.empty()) {
        return nullptr;
    }
    user = account.user;
    return user.c_str();
}
