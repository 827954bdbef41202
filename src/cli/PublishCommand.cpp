// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PublishCommand.h"

#include "book/BdayDoc.h"
#include "calendar/Clock.h"
#include "cli/CliBook.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/CliOutput.h"
#include "cli/DavAccess.h"
#include "exchange/AccountSettings.h"
#include "exchange/DavCollection.h"
#include "exchange/IcsExport.h"
#include "exchange/IcsExportWriter.h"
#include "exchange/PublishPlan.h"
#include "text/Cp1252.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kCommand = "publish";

// Each event as a calendar object of its own, as export-ics writes the whole book.
bool BuildWantedEvents(const IcsPlan& plan, std::vector<WantedEvent>& wanted)
{
    const int64_t now = Clock::Current().UtcSeconds();
    for (const IcsEvent& event : plan.events) {
        WantedEvent one{event.uid, event.summary, {}, event.uidWithoutBook};
        std::string error;
        if (!BuildIcsCalendar({event}, now, one.text, error)) {
            std::fprintf(stderr, "%s: %s\n", kProgramName, error.c_str());
            return false;
        }
        wanted.push_back(std::move(one));
    }
    return true;
}

// The book's file name without its folder and extension, for the new calendar's name.
std::string CalendarNameOf(const std::string& path)
{
    std::string name = path.substr(path.rfind('/') + 1);
    name = name.substr(0, name.rfind('.'));
    return IsUtf8(name) && !name.empty() ? "Datelark: " + name : "Datelark";
}

// Makes sure a calendar is there; false after a line on stderr. A dry run makes none: wouldMake
// is then set when one would be made.
bool ReachCalendar(DavCollection& collection, bool create, bool dryRun, const std::string& bookPath,
                   bool& wouldMake)
{
    const std::string shown = collection.Url().Text();
    CollectionKind kind = CollectionKind::Missing;
    std::string error;
    if (!collection.Probe(kind, error)) {
        std::fprintf(stderr, "%s: %s: %s\n", kProgramName, shown.c_str(), error.c_str());
        return false;
    }
    wouldMake = kind == CollectionKind::Missing && create && dryRun;
    if (wouldMake) {
        std::fprintf(stderr, "%s: %s: a new calendar would be made\n", kProgramName, shown.c_str());
        return true;
    }
    if (kind == CollectionKind::Missing && create) {
        if (!collection.MakeCalendar(CalendarNameOf(bookPath), error)) {
            std::fprintf(stderr, "%s: %s: %s\n", kProgramName, shown.c_str(), error.c_str());
            return false;
        }
        std::fprintf(stderr, "%s: %s: a new calendar was made\n", kProgramName, shown.c_str());
        return true;
    }
    const char* problem = kind == CollectionKind::Missing ? "no calendar there; --create makes one"
                          : kind == CollectionKind::AddressBook
                              ? "is an address book, not a calendar"
                          : kind == CollectionKind::Calendar ? nullptr
                                                             : "is not a calendar";
    if (problem != nullptr) {
        std::fprintf(stderr, "%s: %s: %s\n", kProgramName, shown.c_str(), problem);
        return false;
    }
    return true;
}

const char* DoneWord(PublishAction action)
{
    switch (action) {
    case PublishAction::Create:
        return "added";
    case PublishAction::Update:
        return "changed";
    case PublishAction::Delete:
        return "deleted";
    }
    return "";
}

const char* PlannedWord(PublishAction action)
{
    switch (action) {
    case PublishAction::Create:
        return "add";
    case PublishAction::Update:
        return "change";
    case PublishAction::Delete:
        return "delete";
    }
    return "";
}

const char* UndoneWord(PublishAction action)
{
    switch (action) {
    case PublishAction::Create:
        return "not added";
    case PublishAction::Update:
        return "not changed";
    case PublishAction::Delete:
        return "not deleted";
    }
    return "";
}

// Control characters from a server's copy must not reach the terminal.
std::string Printable(std::string text)
{
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    return text;
}

// Carries out the plan; a connection lost stops it, a refused write only that write. False
// when anything was not done.
bool ApplyPlan(DavCollection& collection, const PublishPlan& plan)
{
    size_t done = 0;
    size_t failed = 0;
    bool stopped = false;
    for (const PublishStep& step : plan.steps) {
        const std::string what = step.uid + "\t" + Printable(step.summary);
        if (stopped) {
            std::fprintf(stderr, "%s: %s: %s\n", kProgramName, UndoneWord(step.action),
                         what.c_str());
            ++failed;
            continue;
        }
        std::string error;
        const DavCollection::Outcome outcome = collection.Apply(step, error);
        if (outcome == DavCollection::Outcome::Done) {
            std::printf("%s\t%s\n", DoneWord(step.action), what.c_str());
            ++done;
            continue;
        }
        std::fprintf(stderr, "%s: %s: %s: %s\n", kProgramName, UndoneWord(step.action),
                     what.c_str(), error.c_str());
        ++failed;
        // Without an answer the server may be gone; do not knock on its door for every event.
        stopped = outcome == DavCollection::Outcome::Unreachable;
    }
    for (const std::string& uid : plan.withoutEtag) {
        std::fprintf(stderr, "%s: not written: %s: the server gave no ETag to write it safely\n",
                     kProgramName, uid.c_str());
        ++failed;
    }
    if (!FinishOutput()) {
        return false;
    }
    if (failed == 0) {
        return true;
    }
    std::fprintf(stderr,
                 "%s: %s: %zu of %zu changes written; the calendar does not hold the book yet: "
                 "run publish again\n",
                 kProgramName, collection.Url().Text().c_str(), done, done + failed);
    return false;
}

// What the plan would write, and nothing written.
bool ListPlan(const PublishPlan& plan)
{
    for (const PublishStep& step : plan.steps) {
        std::printf("%s\t%s\t%s\n", PlannedWord(step.action), step.uid.c_str(),
                    Printable(step.summary).c_str());
    }
    for (const std::string& uid : plan.withoutEtag) {
        std::fprintf(stderr, "%s: would not write %s: the server gave no ETag to write it safely\n",
                     kProgramName, uid.c_str());
    }
    return FinishOutput();
}

// The calendar's URL from the command line or else the book's accounts; nullptr after a usage
// error.
const char* CalendarUrl(const char* given, const BookAccount& account)
{
    if (given != nullptr) {
        return given;
    }
    if (account.caldavUrl.empty()) {
        ReportUsageError("%s: missing --caldav URL, and the book's accounts name no calendar",
                         kCommand);
        return nullptr;
    }
    return account.caldavUrl.c_str();
}

// The book's own id, made and kept at its first publish; a dry run keeps nothing and plans
// with one that matches none of the calendar's events, as a first publish would.
bool BookIdFor(const char* bookPath, bool dryRun, BookAccount& account)
{
    const AccountSettings settings = AccountSettings::ForUser();
    std::string error;
    const bool known = dryRun ? true : settings.EnsureBookId(bookPath, account.bookId, error);
    if (!known) {
        std::fprintf(stderr, "%s: the book's id cannot be kept: %s\n", kProgramName, error.c_str());
        return false;
    }
    if (account.bookId.empty()) {
        account.bookId = AccountSettings::NewBookId();
    }
    return true;
}

} // namespace

int RunPublishCommand(int argc, char* const argv[])
{
    static constexpr const char* kNames[] = {"BOOK"};
    const char* bookPath = nullptr;
    GivenOptions given;
    if (!TakeArguments(argc, argv, OptionsOf(argv[0]), kNames, &bookPath, given)) {
        return kExitUsage;
    }
    const char* urlText = given.Value("--caldav");
    const char* user = given.Value("--user");
    const bool create = given.Has("--create");
    const bool dryRun = given.Has("--dry-run");
    BookAccount account;
    std::string settingsError;
    if (!AccountSettings::ForUser().Read(bookPath, account, settingsError)) {
        std::fprintf(stderr, "%s: %s\n", kProgramName, settingsError.c_str());
        return kExitFailed;
    }
    urlText = CalendarUrl(urlText, account);
    if (urlText == nullptr) {
        return kExitUsage;
    }
    DavAccess access;
    if (const int status = CheckDavUrl(kCommand, urlText, access.url); status != kExitOk) {
        return status;
    }
    BdayDoc book;
    if (!LoadBookOrReport(bookPath, book)) {
        return kExitFailed;
    }
    if (!BookIdFor(bookPath, dryRun, account)) {
        return kExitFailed;
    }
    const IcsPlan events = PlanIcsEvents(book, account.bookId);
    std::vector<WantedEvent> wanted;
    if (!BuildWantedEvents(events, wanted)) {
        return kExitFailed;
    }
    std::string accountUser;
    user = UserOrAccounts(user, bookPath, accountUser);
    if (const int status = OpenDavClient(kCommand, user, access); status != kExitOk) {
        return status;
    }
    DavCollection collection(access.Client(), access.url);
    bool wouldMake = false;
    if (!ReachCalendar(collection, create, dryRun, bookPath, wouldMake)) {
        return kExitFailed;
    }
    std::vector<HeldObject> held;
    std::string error;
    if (!wouldMake && !collection.ListCalendarObjects(held, error)) {
        std::fprintf(stderr, "%s: %s: %s\n", kProgramName, collection.Url().Text().c_str(),
                     error.c_str());
        return kExitFailed;
    }
    const PublishPlan plan = PlanPublish(wanted, held, collection.Url(), account.bookId);
    for (const UncomparedObject& object : plan.uncompared) {
        std::fprintf(stderr, "%s: %s: the server's copy %s; %s anew without a comparison\n",
                     kProgramName, object.url.Text().c_str(), object.problem.c_str(),
                     dryRun ? "would be written" : "written");
    }
    const bool complete = dryRun ? ListPlan(plan) : ApplyPlan(collection, plan);
    for (const int16_t slot : events.undatedSlots) {
        std::fprintf(stderr, "%s: slot %d left out: its month and day make no date\n", kProgramName,
                     slot);
    }
    return complete ? kExitOk : kExitFailed;
}
