// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PrivateBus.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

PrivateBus::PrivateBus()
{
    const std::string config = m_dir / "bus.conf";
    std::ofstream(config) << "<busconfig>\n"
                             "  <type>session</type>\n"
                             "  <listen>unix:dir="
                          << m_dir.Path()
                          << "</listen>\n"
                             "  <auth>EXTERNAL</auth>\n"
                             "  <policy context=\"default\">\n"
                             "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                             "    <allow eavesdrop=\"true\"/>\n"
                             "    <allow own=\"*\"/>\n"
                             "  </policy>\n"
                             "</busconfig>\n";
    int address[2];
    if (pipe(address) != 0) {
        return;
    }
    m_daemon = fork();
    if (m_daemon == 0) {
        close(address[0]);
        const std::string print = "--print-address=" + std::to_string(address[1]);
        const std::string file = "--config-file=" + config;
        execlp("dbus-daemon", "dbus-daemon", file.c_str(), print.c_str(), "--nofork",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(address[1]);
    if (m_daemon < 0) {
        close(address[0]);
        return;
    }
    // The daemon writes its address once it listens.
    char buffer[512];
    ssize_t got = 0;
    while (m_address.find('\n') == std::string::npos &&
           (got = read(address[0], buffer, sizeof buffer)) > 0) {
        m_address.append(buffer, static_cast<size_t>(got));
    }
    close(address[0]);
    m_address = m_address.substr(0, m_address.find('\n'));
}

PrivateBus::~PrivateBus()
{
    if (m_daemon > 0) {
        kill(m_daemon, SIGTERM);
        waitpid(m_daemon, nullptr, 0);
    }
}
