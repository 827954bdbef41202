// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/DavSync.h"

#include "exchange/DavCollection.h"
#include "exchange/IcsExportWriter.h"
#include "exchange/PublishPlan.h"
#include "text/Catalogue.h"

#include <algorithm>
#include <vector>

namespace {

bool IsRefusal(const std::string& error)
{
    // The refusal's words, in whatever language they came, within what the step added to them.
    return error.find(StatusProblem(401)) != std::string::npos;
}

std::string KindProblem(CollectionKind kind, bool calendar)
{
    switch (kind) {
    case CollectionKind::Calendar:
        return calendar ? "" : Catalogue::TrUtf8("is a calendar, not an address book");
    case CollectionKind::AddressBook:
        return calendar ? Catalogue::TrUtf8("is an address book, not a calendar") : "";
    case CollectionKind::Missing:
        return calendar ? Catalogue::TrUtf8("no calendar there")
                        : Catalogue::TrUtf8("no address book there");
    case CollectionKind::OtherCollection:
    case CollectionKind::NotCollection:
        return calendar ? Catalogue::TrUtf8("is not a calendar")
                        : Catalogue::TrUtf8("is not an address book");
    }
    return "";
}

void Count(PublishOutcome& outcome, PublishAction action)
{
    switch (action) {
    case PublishAction::Create:
        ++outcome.added;
        break;
    case PublishAction::Update:
        ++outcome.changed;
        break;
    case PublishAction::Delete:
        ++outcome.deleted;
        break;
    }
}

} // namespace

std::string CheckCollection(HttpClient& http, const DavUrl& url, bool calendar)
{
    DavCollection collection(http, url);
    CollectionKind kind = CollectionKind::Missing;
    std::string error;
    if (!collection.Probe(kind, error)) {
        return error;
    }
    return KindProblem(kind, calendar);
}

PublishOutcome PublishEvents(HttpClient& http, const DavUrl& url, const IcsPlan& events,
                             const std::string& bookId, int64_t stampUtcSeconds)
{
    PublishOutcome outcome;
    std::vector<WantedEvent> wanted;
    for (const IcsEvent& event : events.events) {
        WantedEvent one{event.uid, event.summary, {}, event.uidWithoutBook};
        if (!BuildIcsCalendar({event}, stampUtcSeconds, one.text, outcome.error)) {
            return outcome;
        }
        wanted.push_back(std::move(one));
    }
    DavCollection collection(http, url);
    outcome.error = CheckCollection(http, url, true);
    std::vector<HeldObject> held;
    if (outcome.error.empty()) {
        collection.ListCalendarObjects(held, outcome.error);
    }
    if (!outcome.error.empty()) {
        outcome.passwordRefused = IsRefusal(outcome.error);
        return outcome;
    }
    const PublishPlan plan = PlanPublish(wanted, held, url, bookId);
    for (const PublishStep& step : plan.steps) {
        std::string error;
        const DavCollection::Outcome done = collection.Apply(step, error);
        if (done == DavCollection::Outcome::Done) {
            Count(outcome, step.action);
            continue;
        }
        ++outcome.notWritten;
        if (outcome.error.empty()) {
            outcome.error = error;
        }
        if (done == DavCollection::Outcome::Unreachable) {
            break;
        }
    }
    outcome.notWritten += static_cast<int>(plan.withoutEtag.size());
    outcome.complete = outcome.notWritten == 0 && outcome.error.empty();
    if (!outcome.complete && outcome.error.empty()) {
        outcome.error = Catalogue::TrUtf8("the server gave no ETag to write some events safely");
    }
    return outcome;
}

bool ReadAddressBook(HttpClient& http, const DavUrl& url, std::string& cards, std::string& error,
                     bool& passwordRefused)
{
    error = CheckCollection(http, url, false);
    std::vector<HeldObject> held;
    if (error.empty()) {
        DavCollection(http, url).ListCards(held, error);
    }
    if (!error.empty()) {
        passwordRefused = IsRefusal(error);
        return false;
    }
    // The server's order is its own; by name, the same address book imports the same way.
    std::sort(held.begin(), held.end(),
              [](const HeldObject& a, const HeldObject& b) { return a.url.path < b.url.path; });
    cards.clear();
    for (const HeldObject& card : held) {
        cards += card.text;
        cards += "\r\n";
    }
    return true;
}
