// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/CurlHttpClient.h"
#include "exchange/DavUrl.h"

#include <memory>

// The server a command talks to: its collection's URL, checked, and a client with the user's
// credentials. The password comes only from DATELARK_PASSWORD or ~/.netrc, never from the
// command line, where every user of the machine could read it.
struct DavAccess
{
    DavUrl url;
    std::unique_ptr<CurlHttpClient> http;
};

// The URL, read: 0 when it is one a command may use, else the exit status after a line on
// stderr (a usage error for a URL that is not, holds a password or would send one in the
// clear).
int CheckDavUrl(const char* command, const char* urlText, DavUrl& url);

// The client for user (nullptr: the netrc file may name one): 0, or the exit status after a
// line on stderr.
int OpenDavClient(const char* command, const char* user, DavAccess& access);
