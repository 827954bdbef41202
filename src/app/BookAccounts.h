// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/BdayDoc.h"
#include "exchange/AccountSettings.h"
#include "exchange/IcsExport.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// What a run in the background came to, for the window to tell.
struct AccountNews
{
    enum class Kind
    {
        Published,
        CardsRead,
    };
    enum class Problem
    {
        None,
        PasswordRefused, // the server refused the password given
        PasswordWanted,  // the server asks for one, and none is kept
        Other,           // error says what
    };
    Kind kind = Kind::Published;
    Problem problem = Problem::None;
    std::string bookPath;
    int added = 0; // what a publish wrote
    int changed = 0;
    int deleted = 0;
    std::string error;  // the server's or the system's words, UTF-8
    std::string cards;  // the address book's vCards, for the window to import
    std::string server; // the server's origin, the keyring's name for it
    // On PasswordWanted: no keyring answered when one was looked for, and why.
    bool keyringUnavailable = false;
    std::string keyringError;

    bool Ok() const { return problem == Problem::None; }
};

// The open book's calendar and address book kept in step in the background: a publish after
// each save, a read of the address book at each daily check. One run at a time on a thread of
// its own, so that neither the window, its tick nor a dialog ever waits for a server; a publish
// asked for while another runs waits, and a later one takes its place. Nothing is retried on
// its own: a failure waits for the next save or check. At the end, a publish still going or
// waiting has a few seconds to finish.
class BookAccounts
{
public:
    explicit BookAccounts(AccountSettings settings);
    ~BookAccounts();
    BookAccounts(const BookAccounts&) = delete;
    BookAccounts& operator=(const BookAccounts&) = delete;

    const AccountSettings& Settings() const { return m_settings; }

    // The book was saved at bookPath: its events go to its calendar, when its accounts name
    // one. False, with error saying why, when the book's id could not be kept.
    bool Publish(const std::string& bookPath, const BdayDoc& book, std::string& error);
    // The daily check ran: the address book's cards are read, when the accounts name one.
    void ReadCards(const std::string& bookPath);

    // Whether news waits; as cheap as a load, for every tick.
    bool HasNews() const { return m_shared->hasNews.load(std::memory_order_acquire); }
    std::vector<AccountNews> TakeNews();
    // Waits until no run goes on or waits; for tests, which must not sleep.
    void WaitIdle();

    // libcurl and libical are loaded on first use, and their loaders keep no lock: the window's
    // thread loads them before any other thread of the window uses them.
    static void LoadLibrariesOnThisThread();

    // For a desktop without a keyring: the password of server and user for this run only.
    void KeepForSession(const std::string& server, const std::string& user,
                        const std::string& password);
    void ForgetForSession(const std::string& server, const std::string& user);

private:
    struct Job
    {
        AccountNews::Kind kind = AccountNews::Kind::Published;
        std::string bookPath;
        std::string url;
        std::string user;
        std::string bookId;
        IcsPlan events;
    };

    // What the window and the worker share. The worker holds it too, so that a window closed
    // while a server keeps a request waiting need not wait for the server: the worker is let go
    // and ends with the process.
    struct Shared
    {
        std::mutex mutex;
        std::condition_variable changed;
        std::optional<Job> waitingPublish;
        std::optional<Job> waitingRead;
        bool running = false;
        bool stopping = false;
        std::vector<AccountNews> news;
        std::atomic<bool> hasNews{false};
        std::map<std::pair<std::string, std::string>, std::string> sessionPasswords;
    };

    void Start(Job job);
    static void Work(const std::shared_ptr<Shared>& shared);
    static AccountNews Run(Shared& shared, const Job& job);
    static std::optional<std::string> PasswordFor(Shared& shared, const std::string& server,
                                                  const std::string& user, AccountNews& news);

    AccountSettings m_settings;
    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
    std::thread m_worker; // started with the first run
};
