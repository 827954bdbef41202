// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/DavUrl.h"

#include <string>
#include <vector>

// An event the calendar should hold: one calendar object as the export writes it.
struct WantedEvent
{
    std::string uid;
    std::string summary;
    std::string text;           // the whole VCALENDAR
    std::string uidWithoutBook; // what an older version published this event under
};

// A calendar object the server holds, with the URL it lives at.
struct HeldObject
{
    DavUrl url;
    std::string etag;
    std::string text;
};

enum class PublishAction
{
    Create, // PUT with If-None-Match: *, so that an object made meanwhile is not overwritten
    Update, // PUT with If-Match: the ETag read, so that a change made meanwhile is not lost
    Delete, // DELETE with If-Match
};

struct PublishStep
{
    PublishAction action = PublishAction::Create;
    DavUrl url;
    std::string etag; // for Update and Delete
    std::string uid;
    std::string summary;
    const std::string* text = nullptr; // the wanted object, for Create and Update
};

// An object of ours too large or too deep to compare, which the plan writes anew.
struct UncomparedObject
{
    DavUrl url;
    std::string problem; // "is larger than ...", as IcsEventContent says it
};

struct PublishPlan
{
    std::vector<PublishStep> steps;       // creates and updates in the order wanted, then deletes
    int unchanged = 0;                    // objects that already say what the book says
    int foreign = 0;                      // objects of other programs, never touched
    std::vector<std::string> withoutEtag; // UIDs of ours that cannot be written safely
    std::vector<UncomparedObject> uncompared;
};

// Ours are the events whose UID ends in "@datelark" and whose X-DATELARK-BOOK names bookId,
// so that books published into one calendar never touch each other's events. The plan makes
// the collection hold exactly the wanted events and leaves every other object as it is: a
// wanted event the server lacks is created under its UID, one it holds with other content is
// updated where it lies, and an object of ours the book no longer has is deleted (so is a
// second object of one UID). An event an older version published, without X-DATELARK-BOOK, is
// deleted when its UID is the uidWithoutBook of a wanted event, which replaces it; any other is
// nobody's to delete and stays.
PublishPlan PlanPublish(const std::vector<WantedEvent>& wanted, const std::vector<HeldObject>& held,
                        const DavUrl& collection, const std::string& bookId = {});

// The URL a new event's object gets in the collection: its UID, escaped, and ".ics".
DavUrl ObjectUrlOf(const DavUrl& collection, const std::string& uid);

bool IsOurUid(std::string_view uid);
