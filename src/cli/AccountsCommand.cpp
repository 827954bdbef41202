// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/AccountsCommand.h"

#include "book/BdayDoc.h"
#include "cli/CliBook.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/CliOutput.h"
#include "cli/DavAccess.h"
#include "exchange/AccountSettings.h"
#include "exchange/DavUrl.h"
#include "exchange/Keyring.h"
#include "text/Cp1252.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kCommand = "accounts";

// An empty URL clears that setting; any other must be one publish and import-carddav take.
int TakeUrl(const char* text, std::string& setting)
{
    if (text == nullptr) {
        return kExitOk;
    }
    if (text[0] == '\0') {
        setting.clear();
        return kExitOk;
    }
    DavUrl url;
    if (const int status = CheckDavUrl(kCommand, text, url); status != kExitOk) {
        return status;
    }
    setting = url.Text();
    return kExitOk;
}

bool IsPrintableUtf8(const std::string& text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return false;
        }
    }
    return IsUtf8(text);
}

// The server of a kept URL; empty for none.
std::string ServerOf(const std::string& text)
{
    DavUrl url;
    std::string ignored;
    return !text.empty() && ParseDavUrl(text, url, ignored) ? url.Origin() : std::string();
}

// --clear forgets the password kept in the keyring for each server and user the book named,
// unless another book names the same: they share the one entry.
void ForgetPasswords(const AccountSettings& settings, const char* bookPath,
                     const BookAccount& cleared)
{
    std::vector<std::pair<std::string, BookAccount>> others;
    std::string error;
    if (cleared.user.empty() || !settings.ReadOthers(bookPath, others, error)) {
        return;
    }
    std::vector<std::string> done;
    for (const std::string& url : {cleared.caldavUrl, cleared.carddavUrl}) {
        const std::string server = ServerOf(url);
        if (server.empty() || std::find(done.begin(), done.end(), server) != done.end()) {
            continue;
        }
        done.push_back(server);
        const auto sharing = std::find_if(others.begin(), others.end(), [&](const auto& other) {
            const BookAccount& account = other.second;
            return account.user == cleared.user && (ServerOf(account.caldavUrl) == server ||
                                                    ServerOf(account.carddavUrl) == server);
        });
        if (sharing != others.end()) {
            std::fprintf(stderr,
                         "%s: %s: the password of %s on %s stays in the keyring: %s uses it too\n",
                         kProgramName, kCommand, cleared.user.c_str(), server.c_str(),
                         sharing->first.c_str());
        } else if (!Keyring::Forget(server, cleared.user, error)) {
            std::fprintf(
                stderr, "%s: %s: the password of %s on %s was not removed from the keyring: %s\n",
                kProgramName, kCommand, cleared.user.c_str(), server.c_str(), error.c_str());
        }
    }
}

void PrintAccount(const BookAccount& account)
{
    std::printf("id\t%s\ncaldav\t%s\ncarddav\t%s\nuser\t%s\n", account.bookId.c_str(),
                account.caldavUrl.c_str(), account.carddavUrl.c_str(), account.user.c_str());
}

} // namespace

int RunAccountsCommand(int argc, char* const argv[])
{
    static constexpr const char* kNames[] = {"BOOK"};
    const char* bookPath = nullptr;
    GivenOptions given;
    if (!TakeArguments(argc, argv, OptionsOf(argv[0]), kNames, &bookPath, given)) {
        return kExitUsage;
    }
    const char* caldav = given.Value("--caldav");
    const char* carddav = given.Value("--carddav");
    const char* user = given.Value("--user");
    const bool clear = given.Has("--clear");
    if (user != nullptr && !IsPrintableUtf8(user)) {
        ReportUsageError("%s: the user name must be UTF-8 text without control characters",
                         kCommand);
        return kExitUsage;
    }
    BookAccount account;
    const AccountSettings settings = AccountSettings::ForUser();
    std::string error;
    if (!settings.Read(bookPath, account, error)) {
        std::fprintf(stderr, "%s: %s\n", kProgramName, error.c_str());
        return kExitFailed;
    }
    BookAccount changed = account;
    if (clear) {
        // The id stays: the events already published for the book remain its own.
        changed = BookAccount{account.bookId, {}, {}, {}};
    }
    if (const int status = TakeUrl(caldav, changed.caldavUrl); status != kExitOk) {
        return status;
    }
    if (const int status = TakeUrl(carddav, changed.carddavUrl); status != kExitOk) {
        return status;
    }
    if (user != nullptr) {
        changed.user = user;
    }
    BdayDoc book;
    if (!LoadBookOrReport(bookPath, book)) {
        return kExitFailed;
    }
    const bool changes = clear || caldav != nullptr || carddav != nullptr || user != nullptr;
    if (changes && !settings.Write(bookPath, changed, error)) {
        std::fprintf(stderr, "%s: %s\n", kProgramName, error.c_str());
        return kExitFailed;
    }
    if (clear) {
        ForgetPasswords(settings, bookPath, account);
    }
    PrintAccount(changed);
    return FinishOutput() ? kExitOk : kExitFailed;
}
