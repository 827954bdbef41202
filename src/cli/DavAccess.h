// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/CurlHttpClient.h"
#include "exchange/DavUrl.h"
#include "exchange/PasswordOnDemand.h"

#include <memory>

// The server a command talks to: its collection's URL, checked, and a client with the user's
// credentials. The password comes only from DATELARK_PASSWORD, ~/.netrc or the desktop's
// keyring, never from the command line, where every user of the machine could read it.
struct DavAccess
{
    DavUrl url;
    std::unique_ptr<CurlHttpClient> http;
    // Asks the keyring when the server wants a password that neither of the others gave.
    std::unique_ptr<PasswordOnDemand> asking;

    HttpClient& Client() { return *asking; }
};

// The URL, read: 0 when it is one a command may use, else the exit status after a line on
// stderr (a usage error for a URL that is not, holds a password or would send one in the
// clear).
int CheckDavUrl(const char* command, const char* urlText, DavUrl& url);

// The client for user (nullptr: the netrc file may name one): 0, or the exit status after a
// line on stderr.
int OpenDavClient(const char* command, const char* user, DavAccess& access);

// The user the book's accounts name, when the command line names none; nullptr when neither
// does. user keeps the text the result points to.
const char* UserOrAccounts(const char* given, const char* bookPath, std::string& user);
