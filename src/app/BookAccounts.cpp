// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/BookAccounts.h"

#include "calendar/Clock.h"
#include "exchange/CurlHttpClient.h"
#include "exchange/DavSync.h"
#include "exchange/DavUrl.h"
#include "exchange/IcsExportWriter.h"
#include "exchange/Keyring.h"
#include "exchange/PasswordOnDemand.h"

#include <chrono>
#include <memory>

namespace {

constexpr std::chrono::seconds kCloseGrace{3};

// A server that asks for a password when none is kept for it is told apart from one that
// refuses the password kept.
AccountNews::Problem ProblemOf(bool passwordRefused, bool passwordGiven)
{
    if (!passwordRefused) {
        return AccountNews::Problem::Other;
    }
    return passwordGiven ? AccountNews::Problem::PasswordRefused
                         : AccountNews::Problem::PasswordWanted;
}

} // namespace

BookAccounts::BookAccounts(AccountSettings settings) : m_settings(std::move(settings)) {}

BookAccounts::~BookAccounts()
{
    bool running = false;
    {
        std::unique_lock<std::mutex> lock(m_shared->mutex);
        // The save made as the program closes is published if the server answers soon; a
        // server that keeps the request waiting does not keep the program.
        Shared& shared = *m_shared;
        shared.changed.wait_for(lock, kCloseGrace,
                                [&shared] { return !shared.running && !shared.waitingPublish; });
        shared.stopping = true;
        shared.waitingPublish.reset();
        shared.waitingRead.reset();
        running = shared.running;
    }
    m_shared->changed.notify_all();
    if (!m_worker.joinable()) {
        return;
    }
    // Its news would come to no window anyway.
    if (running) {
        m_worker.detach();
    } else {
        m_worker.join();
    }
}

bool BookAccounts::Publish(const std::string& bookPath, const BdayDoc& book, std::string& error)
{
    BookAccount account;
    if (!m_settings.Read(bookPath, account, error)) {
        return false;
    }
    if (account.caldavUrl.empty()) {
        return true;
    }
    if (!m_settings.EnsureBookId(bookPath, account.bookId, error)) {
        return false;
    }
    Start({AccountNews::Kind::Published, bookPath, account.caldavUrl, account.user, account.bookId,
           PlanIcsEvents(book, account.bookId)});
    return true;
}

void BookAccounts::ReadCards(const std::string& bookPath)
{
    BookAccount account;
    std::string ignored;
    if (!m_settings.Read(bookPath, account, ignored) || account.carddavUrl.empty()) {
        return;
    }
    Start({AccountNews::Kind::CardsRead, bookPath, account.carddavUrl, account.user, {}, {}});
}

void BookAccounts::LoadLibrariesOnThisThread()
{
    std::string ignored;
    CurlHttpClient::Create({}, ignored);
    std::string text;
    BuildIcsCalendar({}, 0, text, ignored);
}

void BookAccounts::Start(Job job)
{
    Shared& shared = *m_shared;
    if (!m_worker.joinable()) {
        LoadLibrariesOnThisThread();
    }
    {
        std::lock_guard<std::mutex> lock(shared.mutex);
        // A later publish of the book says all an earlier one waiting would have.
        (job.kind == AccountNews::Kind::Published ? shared.waitingPublish : shared.waitingRead) =
            std::move(job);
        if (!m_worker.joinable()) {
            m_worker = std::thread(&BookAccounts::Work, m_shared);
        }
    }
    shared.changed.notify_all();
}

void BookAccounts::Work(const std::shared_ptr<Shared>& held)
{
    Shared& shared = *held;
    std::unique_lock<std::mutex> lock(shared.mutex);
    for (;;) {
        shared.changed.wait(lock, [&shared] {
            return shared.stopping || shared.waitingPublish || shared.waitingRead;
        });
        if (shared.stopping) {
            return;
        }
        std::optional<Job>& next =
            shared.waitingPublish ? shared.waitingPublish : shared.waitingRead;
        const Job job = std::move(*next);
        next.reset();
        shared.running = true;
        lock.unlock();
        AccountNews news = Run(shared, job);
        lock.lock();
        shared.running = false;
        shared.news.push_back(std::move(news));
        shared.hasNews.store(true, std::memory_order_release);
        shared.changed.notify_all();
    }
}

std::vector<AccountNews> BookAccounts::TakeNews()
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->hasNews.store(false, std::memory_order_release);
    return std::exchange(m_shared->news, {});
}

void BookAccounts::WaitIdle()
{
    Shared& shared = *m_shared;
    std::unique_lock<std::mutex> lock(shared.mutex);
    shared.changed.wait(lock, [&shared] {
        return !shared.running && !shared.waitingPublish && !shared.waitingRead;
    });
}

void BookAccounts::KeepForSession(const std::string& server, const std::string& user,
                                  const std::string& password)
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->sessionPasswords[{server, user}] = password;
}

void BookAccounts::ForgetForSession(const std::string& server, const std::string& user)
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->sessionPasswords.erase({server, user});
}

std::optional<std::string> BookAccounts::PasswordFor(Shared& shared, const std::string& server,
                                                     const std::string& user, AccountNews& news)
{
    if (user.empty()) {
        return std::nullopt;
    }
    {
        std::lock_guard<std::mutex> lock(shared.mutex);
        const auto kept = shared.sessionPasswords.find({server, user});
        if (kept != shared.sessionPasswords.end()) {
            return kept->second;
        }
    }
    std::string password;
    std::string error;
    const Keyring::Answer answer = Keyring::Lookup(server, user, password, error);
    if (answer == Keyring::Answer::Found) {
        return password;
    }
    news.keyringUnavailable = answer == Keyring::Answer::Unavailable;
    news.keyringError = error;
    return std::nullopt;
}

AccountNews BookAccounts::Run(Shared& shared, const Job& job)
{
    AccountNews news;
    news.kind = job.kind;
    news.bookPath = job.bookPath;
    DavUrl url;
    std::unique_ptr<CurlHttpClient> http;
    if (ParseDavUrl(job.url, url, news.error)) {
        http = CurlHttpClient::Create({job.user, std::nullopt}, news.error);
    }
    if (http == nullptr) {
        news.problem = AccountNews::Problem::Other;
        return news;
    }
    news.server = url.Origin();
    PasswordOnDemand asking(
        *http, [&shared, &job, &news] { return PasswordFor(shared, news.server, job.user, news); });
    if (job.kind == AccountNews::Kind::Published) {
        const PublishOutcome outcome =
            PublishEvents(asking, url, job.events, job.bookId, Clock::Current().UtcSeconds());
        news.added = outcome.added;
        news.changed = outcome.changed;
        news.deleted = outcome.deleted;
        if (!outcome.complete) {
            news.problem = ProblemOf(outcome.passwordRefused, asking.Given());
            news.error = outcome.error;
        }
        return news;
    }
    bool refused = false;
    if (!ReadAddressBook(asking, url, news.cards, news.error, refused)) {
        news.problem = ProblemOf(refused, asking.Given());
    }
    return news;
}
