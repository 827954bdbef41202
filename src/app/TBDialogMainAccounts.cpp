// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TBDialogMain.h"

#include "dialogs/MessageStyles.h"
#include "dialogs/TBDialogAccounts.h"
#include "exchange/CurlHttpClient.h"
#include "exchange/DavSync.h"
#include "exchange/DavUrl.h"
#include "exchange/Keyring.h"
#include "exchange/VcardImport.h"
#include "framework/DesktopNotification.h"
#include "framework/WinTypes.h"
#include "text/Cp1252.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kNewsTicks = 5;
constexpr const char* kInformationCaption = "Datelark - Information";

constexpr const char* kAbout =
    "After each save the book's events are published to the calendar, where only the events "
    "of this book are changed. At each daily check new people of the address book are added to "
    "the book. The password goes to the desktop's keyring, never to a file.";

std::string Shown(const std::string& utf8)
{
    return MaskControls(Utf8ToCp1252Shown(utf8));
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// What is wrong with a URL of the dialog, after label; empty when it is one publish takes.
std::string UrlProblem(const char* label, const std::string& text, DavUrl& url)
{
    std::string error;
    if (text.empty()) {
        return "";
    }
    if (!ParseDavUrl(text, url, error)) {
        return std::string(label) + ": the URL " + error;
    }
    if (url.scheme == "http" && !url.IsLoopback()) {
        return std::string(label) +
               ": plain http:// would send the password unprotected; use https:// (http:// is "
               "only for a server on this machine)";
    }
    return "";
}

std::string CheckFields(const AccountFields& fields)
{
    DavUrl url;
    std::string problem = UrlProblem("Calendar", Trimmed(Cp1252ToUtf8(fields.caldavUrl)), url);
    if (problem.empty()) {
        problem = UrlProblem("Address book", Trimmed(Cp1252ToUtf8(fields.carddavUrl)), url);
    }
    if (problem.empty() && !fields.password.empty() && Trimmed(fields.user).empty()) {
        problem = "A password needs the user it belongs to.";
    }
    return Shown(problem);
}

// One line of a test: what the server said of the collection.
std::string TestLine(const char* label, const std::string& text, const std::string& user,
                     const std::string& password, bool calendar)
{
    if (text.empty()) {
        return std::string(label) + ": none set.";
    }
    DavUrl url;
    std::string error;
    if (!ParseDavUrl(text, url, error)) {
        return std::string(label) + ": the URL " + error;
    }
    HttpCredentials credentials{user, std::nullopt};
    if (!password.empty()) {
        credentials.password = password;
    } else if (std::string kept, why;
               !user.empty() &&
               Keyring::Lookup(url.Origin(), user, kept, why) == Keyring::Answer::Found) {
        credentials.password = kept;
    }
    std::unique_ptr<CurlHttpClient> http = CurlHttpClient::Create(std::move(credentials), error);
    if (http == nullptr) {
        return std::string(label) + ": " + error;
    }
    const std::string problem = CheckCollection(*http, url, calendar);
    return std::string(label) + (problem.empty() ? ": reached." : ": " + problem);
}

std::string TestFields(const AccountFields& fields)
{
    const std::string problem = CheckFields(fields);
    if (!problem.empty()) {
        return problem;
    }
    const std::string user = Trimmed(Cp1252ToUtf8(fields.user));
    const std::string password = Cp1252ToUtf8(fields.password);
    // Each line shown on its own: a server's words must not break a line, the two lines must.
    const std::string calendar =
        TestLine("Calendar", Trimmed(Cp1252ToUtf8(fields.caldavUrl)), user, password, true);
    const std::string contacts =
        TestLine("Address book", Trimmed(Cp1252ToUtf8(fields.carddavUrl)), user, password, false);
    return Shown(calendar) + "\n" + Shown(contacts);
}

// The test runs on a thread of its own, so that the dialog goes on answering; a dialog closed
// meanwhile leaves its answer to no one.
TBDialogAccounts::Pending StartTest(const AccountFields& fields)
{
    struct Answer
    {
        std::mutex mutex;
        std::optional<std::string> text;
    };
    auto answer = std::make_shared<Answer>();
    BookAccounts::LoadLibrariesOnThisThread();
    std::thread([answer, fields] {
        std::string text = TestFields(fields);
        std::lock_guard<std::mutex> lock(answer->mutex);
        answer->text = std::move(text);
    }).detach();
    return [answer]() -> std::optional<std::string> {
        std::lock_guard<std::mutex> lock(answer->mutex);
        return answer->text;
    };
}

std::string AddedText(int added)
{
    return std::to_string(added) + (added == 1 ? " birthday" : " birthdays") +
           " added from Contacts";
}

} // namespace

void TBDialogMain::CmFileAccounts()
{
    if (FileName().empty()) {
        MessageBox("Save the book first: its accounts are kept with its file's name.",
                   kInformationCaption, kErrorStyle);
        return;
    }
    BookAccount account;
    std::string error;
    if (!bookAccounts->Settings().Read(FileName(), account, error)) {
        MessageBox(("Unable to read the accounts\n" + Shown(error)).c_str(), kErrorCaption,
                   kErrorStyle);
        return;
    }
    AccountFields fields{
        Shown(account.caldavUrl), Shown(account.carddavUrl), Shown(account.user), {}};
    if (TBDialogAccounts(this, fields, kAbout, StartTest, CheckFields).Execute() != IDOK) {
        return;
    }
    account.caldavUrl = Trimmed(Cp1252ToUtf8(fields.caldavUrl));
    account.carddavUrl = Trimmed(Cp1252ToUtf8(fields.carddavUrl));
    account.user = Trimmed(Cp1252ToUtf8(fields.user));
    if (!bookAccounts->Settings().Write(FileName(), account, error)) {
        MessageBox(("Unable to keep the accounts\n" + Shown(error)).c_str(), kErrorCaption,
                   kErrorStyle);
        return;
    }
    if (!fields.password.empty()) {
        KeepPassword(account, Cp1252ToUtf8(fields.password));
    }
    failedNews.clear();
    // A saved book goes to its calendar now; one with changes, at its save.
    if (Book().IsModified() == 0) {
        AccountsAfterSave({});
    }
}

void TBDialogMain::KeepPassword(const BookAccount& account, const std::string& password)
{
    std::vector<std::string> servers;
    for (const std::string& text : {account.caldavUrl, account.carddavUrl}) {
        DavUrl url;
        std::string ignored;
        if (!text.empty() && ParseDavUrl(text, url, ignored)) {
            servers.push_back(url.Origin());
        }
    }
    for (const std::string& server : servers) {
        std::string error;
        if (Keyring::Store(server, account.user, password, error)) {
            continue;
        }
        bookAccounts->KeepForSession(server, account.user, password);
        const std::string message =
            "The password could not go to the desktop's keyring:\n" + Shown(error) +
            "\nDatelark keeps it only while it runs; enter it under Accounts again after its "
            "next start.";
        MessageBox(message.c_str(), kInformationCaption, kErrorStyle);
        return;
    }
}

void TBDialogMain::AccountsAfterSave(const std::string& savedFrom)
{
    std::string error;
    if (!savedFrom.empty() && savedFrom != FileName() &&
        !bookAccounts->Settings().Move(savedFrom, FileName(), error)) {
        checkerHost->ShowNotice(("Accounts not moved: " + Shown(error)).c_str(), kNewsTicks);
        return;
    }
    if (!bookAccounts->Publish(FileName(), Book(), error)) {
        checkerHost->ShowNotice(("Calendar not updated: " + Shown(error)).c_str(), kNewsTicks);
    }
}

void TBDialogMain::AccountsAfterCheck()
{
    if (!FileName().empty()) {
        bookAccounts->ReadCards(FileName());
    }
}

void TBDialogMain::TakeAccountNews()
{
    if (!bookAccounts->HasNews()) {
        return;
    }
    for (AccountNews& news : bookAccounts->TakeNews()) {
        // The book was opened or saved elsewhere while the server was asked.
        if (!openBook.IsDocument(news.bookPath)) {
            continue;
        }
        if (news.ok && news.kind == AccountNews::Kind::CardsRead) {
            ImportCards(news.cards);
            continue;
        }
        TellAccountNews(news.kind, news.ok, Shown(news.status));
    }
}

void TBDialogMain::ImportCards(const std::string& cards)
{
    // What another program wrote to the book meanwhile is taken in first.
    CatchUpWithDocument();
    const bool wasSaved = Book().IsModified() == 0;
    VcardImportReport report;
    std::string error;
    if (!ImportVcardBytes(cards, Book(), report, error)) {
        TellAccountNews(AccountNews::Kind::CardsRead, false, "Contacts not read: " + Shown(error));
        return;
    }
    if (report.added == 0) {
        TellAccountNews(AccountNews::Kind::CardsRead, true, "Contacts checked: nothing new.");
        return;
    }
    FillEntryList();
    const std::string added = AddedText(report.added);
    TellAccountNews(AccountNews::Kind::CardsRead, true, added + ".");
    ShowDesktopNotification(this, added.c_str(), "");
    // As the companion's import does: a book without changes of its own is saved at once.
    if (wasSaved && SaveReported(openBook.Save(), FileName())) {
        FillEntryList();
    }
}

void TBDialogMain::TellAccountNews(AccountNews::Kind kind, bool ok, const std::string& status)
{
    checkerHost->ShowNotice(status.c_str(), kNewsTicks);
    std::string& failed = failedNews[static_cast<int>(kind)];
    if (ok) {
        failed.clear();
        return;
    }
    // The same failure again after each save or check is said in the status line only.
    if (status != failed) {
        failed = status;
        ShowDesktopNotification(this, status.c_str(), "");
    }
}
