// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/BookAccounts.h"

#include "calendar/Clock.h"
#include "exchange/CurlHttpClient.h"
#include "exchange/DavSync.h"
#include "exchange/DavUrl.h"
#include "exchange/Keyring.h"
#include "exchange/PasswordOnDemand.h"

#include <memory>

namespace {

std::string PublishedStatus(const PublishOutcome& outcome)
{
    if (outcome.added + outcome.changed + outcome.deleted == 0) {
        return "Calendar up to date.";
    }
    return "Calendar updated: " + std::to_string(outcome.added) + " added, " +
           std::to_string(outcome.changed) + " changed, " + std::to_string(outcome.deleted) +
           " deleted.";
}

std::string Reason(bool passwordRefused, const std::string& error)
{
    return passwordRefused ? "the server refused the password" : error;
}

} // namespace

BookAccounts::BookAccounts(AccountSettings settings) : m_settings(std::move(settings)) {}

BookAccounts::~BookAccounts()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_waitingPublish.reset();
        m_waitingRead.reset();
    }
    m_changed.notify_all();
    if (m_worker.joinable()) {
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

void BookAccounts::Start(Job job)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A later publish of the book says all an earlier one waiting would have.
        (job.kind == AccountNews::Kind::Published ? m_waitingPublish : m_waitingRead) =
            std::move(job);
        if (!m_worker.joinable()) {
            m_worker = std::thread(&BookAccounts::Work, this);
        }
    }
    m_changed.notify_all();
}

void BookAccounts::Work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || m_waitingPublish || m_waitingRead; });
        if (m_stopping) {
            return;
        }
        std::optional<Job>& next = m_waitingPublish ? m_waitingPublish : m_waitingRead;
        const Job job = std::move(*next);
        next.reset();
        m_running = true;
        lock.unlock();
        AccountNews news = Run(job);
        lock.lock();
        m_running = false;
        m_news.push_back(std::move(news));
        m_hasNews.store(true, std::memory_order_release);
        m_changed.notify_all();
    }
}

std::vector<AccountNews> BookAccounts::TakeNews()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hasNews.store(false, std::memory_order_release);
    return std::exchange(m_news, {});
}

void BookAccounts::WaitIdle()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_running && !m_waitingPublish && !m_waitingRead; });
}

void BookAccounts::KeepForSession(const std::string& server, const std::string& user,
                                  const std::string& password)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sessionPasswords[{server, user}] = password;
}

std::optional<std::string> BookAccounts::PasswordFor(const std::string& server,
                                                     const std::string& user)
{
    if (user.empty()) {
        return std::nullopt;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto kept = m_sessionPasswords.find({server, user});
        if (kept != m_sessionPasswords.end()) {
            return kept->second;
        }
    }
    std::string password;
    std::string ignored;
    if (Keyring::Lookup(server, user, password, ignored) == Keyring::Answer::Found) {
        return password;
    }
    return std::nullopt;
}

AccountNews BookAccounts::Run(const Job& job)
{
    const bool publish = job.kind == AccountNews::Kind::Published;
    AccountNews news{job.kind, false, job.bookPath, {}, {}};
    const char* failed = publish ? "Calendar not updated: " : "Contacts not read: ";
    DavUrl url;
    std::string error;
    std::unique_ptr<CurlHttpClient> http;
    if (ParseDavUrl(job.url, url, error)) {
        http = CurlHttpClient::Create({job.user, std::nullopt}, error);
    }
    if (http == nullptr) {
        news.status = failed + error;
        return news;
    }
    const std::string server = url.Origin();
    PasswordOnDemand asking(*http, [this, server, &job] { return PasswordFor(server, job.user); });
    if (publish) {
        const PublishOutcome outcome =
            PublishEvents(asking, url, job.events, job.bookId, Clock::Current().UtcSeconds());
        news.ok = outcome.complete;
        news.status = outcome.complete ? PublishedStatus(outcome)
                                       : failed + Reason(outcome.passwordRefused, outcome.error);
        return news;
    }
    bool refused = false;
    news.ok = ReadAddressBook(asking, url, news.cards, error, refused);
    if (!news.ok) {
        news.status = failed + Reason(refused, error);
    }
    return news;
}
