// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/BookFiles.h"
#include "support/PrivateBus.h"

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// A real Secret Service for one test: gnome-keyring-daemon on a private session bus, its
// keyrings in a home folder of its own, its login keyring made and unlocked at start. The
// test process's DBUS_SESSION_BUS_ADDRESS names that bus for the object's life, so the
// programs the test runs meet that keyring and no other.
class KeyringDaemon
{
public:
    KeyringDaemon()
    {
        if (m_bus.Address().empty()) {
            return;
        }
        Remember("DBUS_SESSION_BUS_ADDRESS", m_bus.Address());
        int input[2];
        if (pipe(input) != 0) {
            return;
        }
        const std::string home = m_home.Path();
        m_daemon = fork();
        if (m_daemon == 0) {
            dup2(input[0], STDIN_FILENO);
            close(input[0]);
            close(input[1]);
            setenv("HOME", home.c_str(), 1);
            setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
            setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
            execlp("gnome-keyring-daemon", "gnome-keyring-daemon", "--foreground", "--unlock",
                   "--components=secrets", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(input[0]);
        // The login keyring's password; it is made with it and left unlocked.
        const ssize_t written = write(input[1], "test", 4);
        close(input[1]);
        m_ready = written == 4 && Run({"gdbus", "wait", "--session", "--timeout", "30",
                                       "org.freedesktop.secrets"}) == 0;
    }

    ~KeyringDaemon()
    {
        if (m_daemon > 0) {
            kill(m_daemon, SIGTERM);
            waitpid(m_daemon, nullptr, 0);
        }
        for (const auto& [name, value] : m_saved) {
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        }
    }
    KeyringDaemon(const KeyringDaemon&) = delete;
    KeyringDaemon& operator=(const KeyringDaemon&) = delete;

    bool Ready() const { return m_ready; }

    // Runs a program with the test's environment and gives its exit status, -1 when it did
    // not exit.
    static int Run(std::vector<std::string> args, const std::string& input = "")
    {
        int pipeIn[2];
        if (pipe(pipeIn) != 0) {
            return -1;
        }
        const pid_t child = fork();
        if (child == 0) {
            dup2(pipeIn[0], STDIN_FILENO);
            close(pipeIn[0]);
            close(pipeIn[1]);
            std::vector<char*> argv;
            for (std::string& arg : args) {
                argv.push_back(arg.data());
            }
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        close(pipeIn[0]);
        const ssize_t ignored = write(pipeIn[1], input.data(), input.size());
        (void)ignored;
        close(pipeIn[1]);
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    void Remember(const char* name, const std::string& value)
    {
        const char* old = std::getenv(name);
        m_saved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        setenv(name, value.c_str(), 1);
    }

    PrivateBus m_bus;
    TempDir m_home;
    pid_t m_daemon = -1;
    bool m_ready = false;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};
