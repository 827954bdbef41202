// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/BookFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// A Radicale of the test's own, started by radicale_server.py in folder (see there) and stopped
// when the object ends. The launcher stops the server when its standard input closes, so it
// goes also when the test process dies.
class RadicaleServer
{
public:
    RadicaleServer(const std::string& folder, const std::string& user, const std::string& password,
                   const std::vector<std::string>& tls = {})
    {
        int input[2];
        int output[2];
        if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) {
            return;
        }
        std::vector<std::string> args = {RADICALE_PYTHON, RADICALE_SERVER, folder, user, password};
        args.insert(args.end(), tls.begin(), tls.end());
        m_pid = fork();
        if (m_pid == 0) {
            dup2(input[0], STDIN_FILENO);
            dup2(output[1], STDOUT_FILENO);
            std::vector<char*> argv;
            for (std::string& arg : args) {
                argv.push_back(arg.data());
            }
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(input[0]);
        close(output[1]);
        m_input = input[1];
        m_port = ReadPort(output[0]);
        close(output[0]);
    }
    ~RadicaleServer()
    {
        if (m_input >= 0) {
            close(m_input);
        }
        int status = 0;
        if (m_pid > 0) {
            waitpid(m_pid, &status, 0);
        }
    }
    RadicaleServer(const RadicaleServer&) = delete;
    RadicaleServer& operator=(const RadicaleServer&) = delete;

    // 0 when the server did not start.
    int Port() const { return m_port; }
    std::string Origin(const char* scheme = "http") const
    {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(m_port);
    }

private:
    // The launcher prints the port once the server answers; a minute covers a loaded machine.
    static int ReadPort(int fd)
    {
        std::string line;
        pollfd wait = {fd, POLLIN, 0};
        while (line.find('\n') == std::string::npos) {
            const int ready = poll(&wait, 1, 60'000);
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            char buffer[64];
            const ssize_t n = ready > 0 ? read(fd, buffer, sizeof buffer) : 0;
            if (n <= 0) {
                return 0;
            }
            line.append(buffer, static_cast<size_t>(n));
        }
        return std::atoi(line.c_str());
    }

    pid_t m_pid = -1;
    int m_input = -1;
    int m_port = 0;
};

// A folder for a server's files inside the test's own.
inline std::string MakeFolder(const TempDir& dir, const std::string& name)
{
    const std::string path = dir / name;
    EXPECT_EQ(mkdir(path.c_str(), 0700), 0) << path;
    return path;
}
