// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/AccountsCommand.h"

#include "book/BdayDoc.h"
#include "cli/CliBook.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/CliOutput.h"
#include "cli/DavAccess.h"
#include "exchange/AccountSettings.h"
#include "text/Cp1252.h"

#include <cstdio>
#include <string>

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
    PrintAccount(changed);
    return FinishOutput() ? kExitOk : kExitFailed;
}
