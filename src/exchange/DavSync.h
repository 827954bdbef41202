// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/DavUrl.h"
#include "exchange/HttpClient.h"
#include "exchange/IcsExport.h"

#include <cstdint>
#include <string>

// One publish of a book's events, as publish does it, for a caller that prints nothing: the
// window, which publishes in the background after each save.
struct PublishOutcome
{
    bool complete = false; // the calendar holds the book's events now
    int added = 0;
    int changed = 0;
    int deleted = 0;
    int notWritten = 0;
    bool passwordRefused = false; // the server answered 401
    std::string error;            // why it is not complete, for a message
};

// Makes the calendar at url hold the events (those of PlanIcsEvents with the book's id),
// touching only the events that name bookId; stampUtcSeconds is their DTSTAMP.
PublishOutcome PublishEvents(HttpClient& http, const DavUrl& url, const IcsPlan& events,
                             const std::string& bookId, int64_t stampUtcSeconds);

// Every card of the address book at url, in the order of their names on the server, as one
// vCard text, as import-carddav reads them. False, with error saying why (and passwordRefused
// set on a 401), when they cannot be read.
bool ReadAddressBook(HttpClient& http, const DavUrl& url, std::string& cards, std::string& error,
                     bool& passwordRefused);

// Whether a calendar is at url (kind "calendar") or an address book (kind "address book"):
// empty when it is, else why not, for the Accounts window's test of a connection.
std::string CheckCollection(HttpClient& http, const DavUrl& url, bool calendar);
