// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The passwords of the servers, in the desktop's Secret Service keyring (GNOME Keyring,
// KeePassXC, KWallet's Secret Service), through libsecret, loaded the first time a password is
// looked for, so that no program pays for it before. The window and the companion keep one
// entry per server and user, so a password set in one is found by the other: its attributes
// are "server", the URL's scheme and host, with the port when it is not the scheme's own
// ("https://cloud.example.org", "http://127.0.0.1:5232"), and "user".
// Each call waits for the keyring's answer, which may be after the desktop has asked the user
// to unlock it: the window calls these off its own thread or from a dialog the user opened.
class Keyring
{
public:
    enum class Answer
    {
        Found,
        NotFound,    // the keyring holds no password for this server and user
        Unavailable, // no keyring answers, libsecret is missing, or the user declined to unlock
    };

    // The password kept for the server and user. error says why on Unavailable.
    static Answer Lookup(const std::string& server, const std::string& user, std::string& password,
                         std::string& error);
    // Keeps password for the server and user, in place of one kept before.
    static bool Store(const std::string& server, const std::string& user,
                      const std::string& password, std::string& error);
    // Forgets the password of the server and user; true also when none was kept.
    static bool Forget(const std::string& server, const std::string& user, std::string& error);
};
