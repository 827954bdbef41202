// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// A server on 127.0.0.1 run by a launcher that prints its port once the server answers and
// stops the server when its standard input closes, so that the server goes also when the test
// process dies. The launcher runs from the arguments given, the first of them its path.
class LoopbackServer
{
public:
    explicit LoopbackServer(std::vector<std::string> args)
    {
        int input[2];
        int output[2];
        if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) {
            return;
        }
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
    ~LoopbackServer()
    {
        if (m_input >= 0) {
            close(m_input);
        }
        int status = 0;
        if (m_pid > 0) {
            waitpid(m_pid, &status, 0);
        }
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // 0 when the server did not start.
    int Port() const { return m_port; }
    std::string Origin(const char* scheme = "http") const
    {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(m_port);
    }

private:
    // A minute covers a loaded machine.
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
