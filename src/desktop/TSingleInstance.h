// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace desktop {

// One running program per user session. Two would announce every event twice and write the
// same book, so the first to start owns a well-known name on the session bus and serves the
// freedesktop application interface (org.freedesktop.Application: Activate, Open) at the
// object path derived from that name; a later start, or the desktop itself, asks it there.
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

        Request() = default;
        Request(Kind requestKind, std::string documentName, std::string token = "",
                std::string startup = "")
            : kind(requestKind), document(std::move(documentName)),
              activationToken(std::move(token)), startupId(std::move(startup))
        {
        }

        Kind kind = Kind::Raise;
        std::string document; // for Open: an absolute name, in the system's bytes
        // What the desktop gave the start to bring a window up with; "" for none.
        std::string activationToken; // Wayland's xdg-activation token
        std::string startupId;       // X11 startup notification

        bool operator==(const Request&) const = default;
    };

    enum class Claim
    {
        First,  // this program serves the session now
        Second, // another one serves it: HandOver
        Alone,  // no session bus; the program runs on its own
    };

    enum class Handed
    {
        Taken,  // the first has the request
        Gone,   // the first ended meanwhile: claim again
        Failed, // no answer, or a refusal
    };

    // busName: the well-known name, such as "org.datelark.Datelark"; busAddress: where the bus
    // is, "" for Qt's own connection to the session bus, which the rest of the program shares.
    // Another address gets a connection of its own, closed with the object.
    explicit TSingleInstance(std::string busName, std::string busAddress = "");
    ~TSingleInstance();
    TSingleInstance(const TSingleInstance&) = delete;
    TSingleInstance& operator=(const TSingleInstance&) = delete;

    // "/org/datelark/Datelark" for "org.datelark.Datelark".
    static std::string ObjectPathFor(const std::string& busName);
    // Open with document made absolute against the working directory, Raise for "", with the
    // activation token and startup id the desktop gave this start in its environment.
    static Request RequestFor(const std::string& document);

    // Connects to the bus and asks for the name without waiting for the answer, which then comes
    // while the program starts; ClaimSession takes it (and begins itself when this did not).
    // Needs Qt's application object.
    void BeginClaim();
    // Decides who serves the session. On Alone, error says why.
    Claim ClaimSession(std::string& error);
    // As the second: asks the first and waits, briefly, for its answer. Otherwise error says why.
    Handed HandOver(const Request& request, std::string& error);

    // As the first, for every valid request, after its answer went back: arrived at once, on
    // the user-interface thread, even while a dialog runs (the moment to come to the front);
    // then handler as soon as no modal dialog or message box runs, so a command that is halfway
    // never sees its book replaced under it.
    void OnRequest(std::function<void(const Request&)> arrived,
                   std::function<void(const Request&)> handler);

    // How long a later start waits for the first's answer.
    void SetTimeout(int answerMs);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace desktop
