// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ImportCarddavCommand.h"

#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/DavAccess.h"
#include "cli/ImportVcardCommand.h"
#include "exchange/AccountSettings.h"
#include "exchange/DavCollection.h"
#include "exchange/VcardReader.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kCommand = "import-carddav";

// False after a line on stderr when the URL is no address book.
bool ReachAddressBook(DavCollection& collection)
{
    CollectionKind kind = CollectionKind::Missing;
    std::string error;
    if (!collection.Probe(kind, error)) {
        std::fprintf(stderr, "%s: %s: %s\n", kProgramName, collection.Url().Text().c_str(),
                     error.c_str());
        return false;
    }
    const char* problem = kind == CollectionKind::Missing    ? "no address book there"
                          : kind == CollectionKind::Calendar ? "is a calendar, not an address book"
                          : kind == CollectionKind::AddressBook ? nullptr
                                                                : "is not an address book";
    if (problem != nullptr) {
        std::fprintf(stderr, "%s: %s: %s\n", kProgramName, collection.Url().Text().c_str(),
                     problem);
        return false;
    }
    return true;
}

// The address book's URL from the command line or else the book's accounts; nullptr after a
// line saying why.
const char* AddressBookUrl(const char* given, const char* bookPath, BookAccount& account,
                           int& status)
{
    if (given != nullptr) {
        return given;
    }
    std::string error;
    if (!AccountSettings::ForUser().Read(bookPath, account, error)) {
        std::fprintf(stderr, "%s: %s\n", kProgramName, error.c_str());
        status = kExitFailed;
        return nullptr;
    }
    if (account.carddavUrl.empty()) {
        ReportUsageError("%s: missing URL, and the book's accounts name no address book", kCommand);
        status = kExitUsage;
        return nullptr;
    }
    return account.carddavUrl.c_str();
}

} // namespace

int RunImportCarddavCommand(int argc, char* const argv[])
{
    static constexpr const char* kNames[] = {"BOOK", "URL"};
    const char* operands[2] = {};
    GivenOptions given;
    if (!TakeArguments(argc, argv, OptionsOf(argv[0]), kNames, operands, given, 1)) {
        return kExitUsage;
    }
    const char* user = given.Value("--user");
    BookAccount account;
    int status = kExitOk;
    const char* urlText = AddressBookUrl(operands[1], operands[0], account, status);
    if (urlText == nullptr) {
        return status;
    }
    DavAccess access;
    if (status = CheckDavUrl(kCommand, urlText, access.url); status != kExitOk) {
        return status;
    }
    std::string accountUser;
    user = UserOrAccounts(user, operands[0], accountUser);
    if (status = OpenDavClient(kCommand, user, access); status != kExitOk) {
        return status;
    }
    DavCollection collection(access.Client(), access.url);
    if (!ReachAddressBook(collection)) {
        return kExitFailed;
    }
    std::vector<HeldObject> held;
    std::string error;
    if (!collection.ListCards(held, error)) {
        std::fprintf(stderr, "%s: %s: %s\n", kProgramName, collection.Url().Text().c_str(),
                     error.c_str());
        return kExitFailed;
    }
    if (held.empty()) {
        std::fprintf(stderr, "%s: %s: the address book holds no cards; nothing imported\n",
                     kProgramName, collection.Url().Text().c_str());
        return kExitOk;
    }
    // The server's order is its own; by name, the same address book imports the same way.
    std::sort(held.begin(), held.end(),
              [](const HeldObject& a, const HeldObject& b) { return a.url.path < b.url.path; });
    std::string bytes;
    for (const HeldObject& card : held) {
        bytes += card.text;
        bytes += "\r\n";
    }
    std::vector<Vcard> cards;
    if (!ReadVcards(bytes, cards, error)) {
        std::fprintf(stderr, "%s: %s: %s\n", kProgramName, collection.Url().Text().c_str(),
                     error.c_str());
        return kExitFailed;
    }
    return ImportCardsAndReport(operands[0], cards);
}
