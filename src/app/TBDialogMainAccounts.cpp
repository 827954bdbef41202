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
#include "framework/UiSeam.h"
#include "framework/WinTypes.h"
#include "text/Catalogue.h"
#include "text/Cp1252.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Ties the open book to its calendar and address book servers: its account is edited here, its
// password kept or forgotten, and what the servers' runs came to is told. AccountsAfterSave and
// AccountsAfterCheck start runs through bookAccounts; their results come back as news, which
// TakeAccountNews sorts into cards to import, passwords to ask for and texts to show. Between
// those calls passwordWanted, passwordDeclined and failedNews hold what is still open or was
// already said. The dialog's fields are Windows-1252 while accounts, URLs and the keyring get
// UTF-8, so texts are converted on the way in and out.
constexpr int kNewsTicks = 5;
constexpr const char* kInformationCaption = Catalogue::Mark("Datelark - Information");

constexpr const char* kAbout = Catalogue::Mark(
    "After each save the book's events are published to the calendar, where only the events "
    "of this book are changed. At each daily check new people of the address book are added to "
    "the book. The password goes to the desktop's keyring, never to a file.");

std::string Shown(const std::string& utf8)
{
    return MaskControls(Utf8ToCp1252Shown(utf8));
}

// Strips spaces and tabs only. Blanks alone give an empty string, which callers read as not set;
// without the npos test substr would throw. For " ab " first is 1 and last is 2, so two characters
// are kept.
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// A line of the dialog's about one of its URLs: "Calendar: " or "Address book: " and what.
std::string AboutUrl(bool calendar, const std::string& what)
{
    return calendar ? Catalogue::TrWith("Calendar: %1", {what})
                    : Catalogue::TrWith("Address book: %1", {what});
}

// What is wrong with a URL of the dialog; empty when it is one publish takes.
std::string UrlProblem(bool calendar, const std::string& text, DavUrl& url)
{
    std::string error;
    // No URL is no problem: a book may have a calendar, an address book, both or neither.
    if (text.empty()) {
        return "";
    }
    if (!ParseDavUrl(text, url, error)) {
        return AboutUrl(calendar, Shown(error));
    }
    if (url.scheme == "http" && !url.IsLoopback()) {
        return AboutUrl(calendar,
                        Catalogue::Tr("plain http:// would send the password unprotected; use "
                                      "https:// (http:// is only for a server on this machine)"));
    }
    return "";
}

// Texts are Windows-1252, as the dialog's fields hold them.
std::string CheckFields(const AccountFields& fields)
{
    DavUrl url;
    std::string problem = UrlProblem(true, Trimmed(Cp1252ToUtf8(fields.caldavUrl)), url);
    // The address book's URL is looked at only when the calendar's passes, so the person gets one
    // problem at a time.
    if (problem.empty()) {
        problem = UrlProblem(false, Trimmed(Cp1252ToUtf8(fields.carddavUrl)), url);
    }
    // The reverse, a user without a password, passes: TestLine then looks for that user's password
    // in the keyring.
    if (problem.empty() && !fields.password.empty() && Trimmed(fields.user).empty()) {
        problem = Catalogue::Tr("A password needs the user it belongs to.");
    }
    return problem;
}

// One line of a test: what the server said of the collection, the server's words as it gave
// them.
std::string TestLine(bool calendar, const std::string& text, const std::string& user,
                     const std::string& password)
{
    if (text.empty()) {
        return AboutUrl(calendar, Catalogue::Tr("none set."));
    }
    DavUrl url;
    std::string error;
    if (!ParseDavUrl(text, url, error)) {
        return AboutUrl(calendar, Shown(error));
    }
    HttpCredentials credentials{user, std::nullopt};
    // A password typed in the dialog goes before a kept one, so a new one can be tested before it
    // is stored. If none is typed and the keyring finds none, the password stays nullopt and the
    // test goes on without it.
    if (!password.empty()) {
        credentials.password = password;
    } else if (std::string kept, why;
               !user.empty() &&
               Keyring::Lookup(url.Origin(), user, kept, why) == Keyring::Answer::Found) {
        credentials.password = kept;
    }
    std::unique_ptr<CurlHttpClient> http = CurlHttpClient::Create(std::move(credentials), error);
    if (http == nullptr) {
        return AboutUrl(calendar, Shown(error));
    }
    const std::string problem = CheckCollection(*http, url, calendar);
    return AboutUrl(calendar, problem.empty() ? Catalogue::Tr("reached.") : Shown(problem));
}

// Runs on the test's thread and so works only on the copy of the fields it was given. Fields that
// fail CheckFields reach no server; otherwise the answer has two lines, the calendar's first.
std::string TestFields(const AccountFields& fields)
{
    const std::string problem = CheckFields(fields);
    if (!problem.empty()) {
        return problem;
    }
    const std::string user = Trimmed(Cp1252ToUtf8(fields.user));
    // Unlike the other fields the password is not trimmed, as blanks at its ends may belong to it.
    const std::string password = Cp1252ToUtf8(fields.password);
    return TestLine(true, Trimmed(Cp1252ToUtf8(fields.caldavUrl)), user, password) + "\n" +
           TestLine(false, Trimmed(Cp1252ToUtf8(fields.carddavUrl)), user, password);
}

// The test runs on a thread of its own, so that the dialog goes on answering; a dialog closed
// meanwhile leaves its answer to no one.
TBDialogAccounts::Pending StartTest(const AccountFields& fields)
{
    // Owned by the thread and the returned function together, so it lives until the later of the
    // two is done with it. The text stays nullopt until the test has ended.
    struct Answer
    {
        std::mutex mutex;
        std::optional<std::string> text;
    };
    auto answer = std::make_shared<Answer>();
    // Has to come before the thread starts, so that this loading is done on the caller's thread
    // and not during the test.
    BookAccounts::LoadLibrariesOnThisThread();
    // Both captures are copies, so the detached thread needs nothing of the dialog. The test runs
    // before the lock is taken; locking first would make a poll wait for the network.
    std::thread([answer, fields] {
        std::string text = TestFields(fields);
        std::lock_guard<std::mutex> lock(answer->mutex);
        answer->text = std::move(text);
    }).detach();
    // The dialog polls this: nullopt means the test is still running, and an answer can be fetched
    // more than once, as it is copied out.
    return [answer]() -> std::optional<std::string> {
        std::lock_guard<std::mutex> lock(answer->mutex);
        return answer->text;
    };
}

// The servers of the URLs given that publish would take, each once.
std::vector<std::string> ServersOf(const std::vector<std::string>& texts)
{
    // Passwords are kept by origin and user, so a calendar and an address book on one server give
    // a single origin here, and their password is stored or forgotten once. Empty and unreadable
    // URLs are passed over without a word.
    std::vector<std::string> servers;
    for (const std::string& text : texts) {
        DavUrl url;
        std::string ignored;
        if (!text.empty() && ParseDavUrl(text, url, ignored) &&
            std::find(servers.begin(), servers.end(), url.Origin()) == servers.end()) {
            servers.push_back(url.Origin());
        }
    }
    return servers;
}

std::string AddedText(int added)
{
    // Has no full stop, because ImportCards uses the bare text for the desktop notification and
    // adds the stop for the status line.
    return Catalogue::TrPlural("%n birthdays added from Contacts",
                               "%n birthday added from Contacts", added);
}

std::string NotUpdated(AccountNews::Kind kind, const std::string& reason)
{
    return kind == AccountNews::Kind::Published
               ? Catalogue::TrWith("Calendar not updated: %1", {reason})
               : Catalogue::TrWith("Contacts not read: %1", {reason});
}

// What a run in the background came to, in the person's language; the server's own words stay
// as the server gave them.
std::string NewsText(const AccountNews& news)
{
    switch (news.problem) {
    case AccountNews::Problem::None:
        // The counts are a publish's; cards that were read go to ImportCards instead. With 0
        // added, 2 changed and 1 deleted the sum is 3, so all three numbers are shown, the zero
        // too.
        if (news.added + news.changed + news.deleted == 0) {
            return Catalogue::Tr("Calendar up to date.");
        }
        return Catalogue::TrWith("Calendar updated: %1 added, %2 changed, %3 deleted.",
                                 {std::to_string(news.added), std::to_string(news.changed),
                                  std::to_string(news.deleted)});
    case AccountNews::Problem::PasswordRefused:
        return NotUpdated(news.kind, Catalogue::Tr("the server refused the password"));
    case AccountNews::Problem::PasswordWanted:
        return NotUpdated(news.kind,
                          Catalogue::Tr("the server asks for a password (File > Accounts)"));
    case AccountNews::Problem::Other:
        // Leaves the switch for the common ending, where the run's own error text is the reason
        // given.
        break;
    }
    return NotUpdated(news.kind, Shown(news.error));
}

} // namespace

void TBDialogMain::CmFileAccounts()
{
    // Settings are read and written under the file name, so a book that has none yet is turned
    // away before the dialog opens.
    if (FileName().empty()) {
        MessageBox(
            Catalogue::Mark("Save the book first: its accounts are kept with its file's name."),
            kInformationCaption, kErrorStyle);
        return;
    }
    // A saved book goes to its calendar now; one with changes, at its save.
    if (EditAccounts(Catalogue::Tr(kAbout), true) && Book().IsModified() == 0) {
        // The empty name says that the book was not renamed, so nothing is moved and the publish
        // starts directly.
        AccountsAfterSave({});
    }
}

// Returns true only when the dialog ended with OK and the account was written. The account is read
// whole and just three of its fields are replaced, so the others, such as bookId, are written back
// as they were. A false keyring keeps a typed password for this session only.
bool TBDialogMain::EditAccounts(const std::string& about, bool keyring)
{
    BookAccount account;
    std::string error;
    if (!bookAccounts->Settings().Read(FileName(), account, error)) {
        MessageBox(Catalogue::TrWith("Unable to read the accounts\n%1", {Shown(error)}).c_str(),
                   kErrorCaption, kErrorStyle);
        return false;
    }
    AccountFields fields{
        Shown(account.caldavUrl), Shown(account.carddavUrl), Shown(account.user), {}};
    const auto forget = [this](const AccountFields& shown) { return ForgetPassword(shown); };
    if (TBDialogAccounts(this, fields, about, StartTest, CheckFields, forget).Execute() != IDOK) {
        return false;
    }
    account.caldavUrl = Trimmed(Cp1252ToUtf8(fields.caldavUrl));
    account.carddavUrl = Trimmed(Cp1252ToUtf8(fields.carddavUrl));
    account.user = Trimmed(Cp1252ToUtf8(fields.user));
    if (!bookAccounts->Settings().Write(FileName(), account, error)) {
        MessageBox(Catalogue::TrWith("Unable to keep the accounts\n%1", {Shown(error)}).c_str(),
                   kErrorCaption, kErrorStyle);
        return false;
    }
    // The field starts out empty, so OK without typing leaves a password kept earlier as it is.
    if (!fields.password.empty()) {
        KeepPassword(account, Cp1252ToUtf8(fields.password), keyring);
    }
    // Changed accounts are a fresh start: the next failure is notified even if its text is the
    // same as before, and a server whose question was declined may ask again.
    failedNews.clear();
    passwordDeclined.clear();
    return true;
}

void TBDialogMain::AskForPassword()
{
    // No second dialog is put over an open one. The wants stay in passwordWanted, and a later
    // TakeAccountNews comes back to them.
    if (passwordWanted.empty() || CurrentSeam().ModalRunGoingOn()) {
        return;
    }
    std::vector<AccountNews> waiting;
    // The member is emptied before the dialog runs, so wants that arrive meanwhile collect in a
    // fresh map and are not lost or asked twice. Wants of a book no longer open are dropped here.
    for (auto& [kind, news] : std::exchange(passwordWanted, {})) {
        if (openBook.IsDocument(news.bookPath)) {
            waiting.push_back(std::move(news));
        }
    }
    if (waiting.empty()) {
        return;
    }
    // One question for both runs: the publish's and the address book's.
    const AccountNews& first = waiting.front();
    const std::string about =
        first.keyringUnavailable
            ? Catalogue::TrWith("%1 asks for a password, and no keyring answers (%2). Enter the "
                                "user and password: Datelark keeps the password only while it "
                                "runs, and asks again after its next start.",
                                {Shown(first.server), Shown(first.keyringError)})
            : Catalogue::TrWith("%1 asks for a password, and the desktop's keyring holds none "
                                "for this user. Enter the user and password: the password goes "
                                "to the keyring.",
                                {Shown(first.server)});
    const bool given = EditAccounts(about, !first.keyringUnavailable);
    for (const AccountNews& news : waiting) {
        if (!given) {
            // Asked once: until the accounts are changed, the next runs only say so.
            passwordDeclined.insert(news.server);
            TellAccountNews(news.kind, false, NewsText(news));
        } else if (news.kind == AccountNews::Kind::CardsRead) {
            bookAccounts->ReadCards(FileName());
        } else if (Book().IsModified() == 0) {
            AccountsAfterSave({});
        }
    }
}

// Works on the fields as the dialog shows them, which may differ from the written account. Returns
// the text to show, for success and failure alike.
std::string TBDialogMain::ForgetPassword(const AccountFields& fields)
{
    const std::string user = Trimmed(Cp1252ToUtf8(fields.user));
    const std::vector<std::string> servers = ServersOf(
        {Trimmed(Cp1252ToUtf8(fields.caldavUrl)), Trimmed(Cp1252ToUtf8(fields.carddavUrl))});
    if (user.empty() || servers.empty()) {
        return Catalogue::Tr("Forget Password needs the user and the URL of its server.");
    }
    std::string names;
    for (const std::string& server : servers) {
        // The session's copy goes first, so it is gone even when the keyring then fails and ends
        // the loop.
        bookAccounts->ForgetForSession(server, user);
        std::string error;
        if (!Keyring::Forget(server, user, error)) {
            return Catalogue::TrWith("The keyring did not forget the password: %1", {Shown(error)});
        }
        names += (names.empty() ? "" : ", ") + server;
    }
    return Catalogue::TrWith("No password of %1 is kept for %2 any more.",
                             {Shown(user), Shown(names)});
}

void TBDialogMain::KeepPassword(const BookAccount& account, const std::string& password,
                                bool keyring)
{
    // EditAccounts has already trimmed these URLs and turned them into UTF-8, so they need no
    // conversion here.
    const std::vector<std::string> servers = ServersOf({account.caldavUrl, account.carddavUrl});
    if (!keyring) {
        // The person was told already that no keyring answers.
        for (const std::string& server : servers) {
            bookAccounts->KeepForSession(server, account.user, password);
        }
        return;
    }
    for (const std::string& server : servers) {
        std::string error;
        if (Keyring::Store(server, account.user, password, error)) {
            continue;
        }
        bookAccounts->KeepForSession(server, account.user, password);
        const std::string message = Catalogue::TrWith(
            "The password could not go to the desktop's keyring:\n%1\nDatelark keeps it only "
            "while it runs; enter it under Accounts again after its next start.",
            {Shown(error)});
        MessageBox(message.c_str(), kInformationCaption, kErrorStyle);
        return;
    }
}

// savedFrom is the file name before the save, or empty if there was no rename. After a save under
// another name the account has to move first, because Publish is given the new name; if the move
// fails, nothing is published. Only a publish that could not be started is told here, while its
// outcome arrives later as news.
void TBDialogMain::AccountsAfterSave(const std::string& savedFrom)
{
    std::string error;
    if (!savedFrom.empty() && savedFrom != FileName() &&
        !bookAccounts->Settings().Move(savedFrom, FileName(), error)) {
        checkerHost->ShowNotice(Catalogue::TrWith("Accounts not moved: %1", {Shown(error)}).c_str(),
                                kNewsTicks);
        return;
    }
    if (!bookAccounts->Publish(FileName(), Book(), error)) {
        checkerHost->ShowNotice(NotUpdated(AccountNews::Kind::Published, Shown(error)).c_str(),
                                kNewsTicks);
    }
}

void TBDialogMain::AccountsAfterCheck()
{
    // A book without a file name has no account to look up. The cards come back through
    // TakeAccountNews.
    if (!FileName().empty()) {
        bookAccounts->ReadCards(FileName());
    }
}

void TBDialogMain::TakeAccountNews()
{
    if (!bookAccounts->HasNews()) {
        // Even without news there may be a password question that an open dialog put off earlier.
        AskForPassword();
        return;
    }
    for (AccountNews& news : bookAccounts->TakeNews()) {
        // The book was opened or saved elsewhere while the server was asked.
        if (!openBook.IsDocument(news.bookPath)) {
            continue;
        }
        // Wants are held back for one question after the loop. A server whose question was
        // declined falls through and is only told about, or the dialog would return with each run.
        if (news.problem == AccountNews::Problem::PasswordWanted &&
            !passwordDeclined.contains(news.server)) {
            // Keyed by kind, so a later want of the same kind replaces the earlier one.
            passwordWanted[static_cast<int>(news.kind)] = std::move(news);
            continue;
        }
        if (news.Ok() && news.kind == AccountNews::Kind::CardsRead) {
            ImportCards(news.cards);
            continue;
        }
        TellAccountNews(news.kind, news.Ok(), NewsText(news));
    }
    // Asked only after all news is sorted, so a publish and a card read that both lack the
    // password share one dialog.
    AskForPassword();
}

void TBDialogMain::ImportCards(const std::string& cards)
{
    // What another program wrote to the book meanwhile is taken in first.
    CatchUpWithDocument();
    // Has to be noted before the import, which changes the book; afterwards the person's own
    // unsaved edits could not be told from the new entries.
    const bool wasSaved = Book().IsModified() == 0;
    VcardImportReport report;
    std::string error;
    if (!ImportVcardBytes(cards, Book(), report, error)) {
        TellAccountNews(AccountNews::Kind::CardsRead, false,
                        NotUpdated(AccountNews::Kind::CardsRead, Shown(error)));
        return;
    }
    if (report.added == 0) {
        TellAccountNews(AccountNews::Kind::CardsRead, true,
                        Catalogue::Tr("Contacts checked: nothing new."));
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
    // Kept by kind, so a publish that works does not wipe the card read's failure. A kind that has
    // not failed yet gets an empty text here, which differs from the status, so its first failure
    // is notified. Failing twice alike notifies once; after a success in between, the same failure
    // notifies again.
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
