// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/BookFiles.h"

#include <string>
#include <sys/types.h>

// A session bus of the test's own: a dbus-daemon on a socket in a fresh folder, which starts no
// service of its own accord, so that only what a test puts on it is there. It ends with the
// object.
class PrivateBus
{
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // The address to connect to; "" when the daemon could not be started.
    const std::string& Address() const { return m_address; }

private:
    TempDir m_dir;
    pid_t m_daemon = -1;
    std::string m_address;
};

// An address at which no bus will ever answer.
inline constexpr const char* kNoBusAddress = "unix:path=/dev/null";
