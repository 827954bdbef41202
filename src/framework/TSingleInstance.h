#pragma once

#include <functional>
#include <memory>
#include <string>

// One running program per place (a user and a working directory). Two programs in one folder
// would announce every event twice and write the same last-check file and book, so the first to
// start serves a local socket there and a later start hands its request over and ends.
class TSingleInstance
{
public:
    struct Request
    {
        enum class Kind
        {
            Raise, // only come to the front
            Open,  // come to the front and open document
        };
        Kind kind = Kind::Raise;
        std::string document; // for Open: an absolute name, UTF-8

        bool operator==(const Request&) const = default;
    };

    enum class Claim
    {
        First,  // this program serves the place now
        Second, // another one serves it and is connected: HandOver
        Alone,  // neither could be settled; the program runs on its own
    };

    // name: the socket's name in the user's runtime folder, or a path when it holds a '/'.
    explicit TSingleInstance(std::string name);
    ~TSingleInstance();
    TSingleInstance(const TSingleInstance&) = delete;
    TSingleInstance& operator=(const TSingleInstance&) = delete;

    // "datelark-<uid>-<hash of the canonical working directory>".
    static std::string NameForHere();
    // Open with document made absolute against the working directory; Raise for an empty one.
    static Request RequestFor(const std::string& document);

    // Decides who serves the place. A socket left behind by a program that ended does not count:
    // it is removed and taken over. On Alone, error says why.
    Claim ClaimPlace(std::string& error);
    // As the second: sends the request and waits, briefly, for the first's "ok". On false
    // (no answer, a refusal, a name that is not UTF-8) error says why.
    bool HandOver(const Request& request, std::string& error);

    // As the first, for every valid request from a program of the same user, after its "ok"
    // went back: arrived at once, on the user-interface thread, even while a dialog runs (the
    // moment to come to the front); then handler as soon as no modal dialog or message box runs,
    // so a command that is halfway never sees its book replaced under it.
    void OnRequest(std::function<void()> arrived, std::function<void(const Request&)> handler);

    // How long a connection, an answer and the rest of a started request may take.
    void SetTimeouts(int connectMs, int answerMs);
    // Where the socket is, or "" before ClaimPlace.
    std::string SocketPath() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
