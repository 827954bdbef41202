// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/qt/BusMessage.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

// A connection to a message bus over its Unix socket, for the few calls a start makes before its
// first window. The authentication, BEGIN and Hello go out in one write with the first call,
// before any answer came, so that the bus daemon answers all of them at one wake-up while the
// program goes on with other work; a start waits for the bus once, if at all.
class BusConnection
{
public:
    BusConnection() = default;
    ~BusConnection();
    BusConnection(const BusConnection&) = delete;
    BusConnection& operator=(const BusConnection&) = delete;

    // address: a D-Bus address such as "unix:path=/run/user/1000/bus"; "" for the session's
    // (DBUS_SESSION_BUS_ADDRESS, else the bus in XDG_RUNTIME_DIR). Connects, and writes nothing
    // yet. On false, error says why.
    bool Open(const std::string& address, std::string& error);
    void Close();
    bool IsOpen() const { return m_socket >= 0; }
    int Socket() const { return m_socket; }

    // Sends message with the next serial, which it returns; 0 when the connection failed.
    std::uint32_t Send(BusMessage message);
    // The answer to the call of that serial, waiting at most timeoutMs; what else comes
    // meanwhile is kept for Next. Nothing on a timeout or a closed connection; Failure says why.
    std::optional<BusMessage> AnswerTo(std::uint32_t serial, int timeoutMs);
    // The next message that has come, without waiting.
    std::optional<BusMessage> Next();

    // Why the connection failed or closed, "" while it is well.
    const std::string& Failure() const { return m_failure; }
    bool TimedOut() const { return m_timedOut; }

private:
    bool Connect(const std::string& address, std::string& error);
    bool Write(const std::string& bytes);
    // Reads what there is, waiting at most timeoutMs for something (0: not at all).
    bool Read(int timeoutMs);
    std::optional<BusMessage> TakeBuffered();
    bool TakeAuthAnswer();
    void Lose(const std::string& why);

    int m_socket = -1;
    std::uint32_t m_lastSerial = 0;
    bool m_authenticated = false;
    bool m_timedOut = false;
    std::string m_unsent;           // the authentication and Hello, until the first call
    std::string m_buffer;           // read, not yet taken
    std::deque<BusMessage> m_early; // came while a call waited for its answer
    std::string m_failure;
};
