// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

// A folder of the benchmark's own, in memory where there is one, as the working directory for
// the files a benchmark's program writes there (the reminder's timer.txt); removed at the end.
class BenchDirectory
{
public:
    explicit BenchDirectory(const std::string& name)
    {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        m_path = base / (name + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_path);
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_path);
    }
    ~BenchDirectory()
    {
        std::filesystem::current_path(m_previous);
        std::filesystem::remove_all(m_path);
    }
    BenchDirectory(const BenchDirectory&) = delete;
    BenchDirectory& operator=(const BenchDirectory&) = delete;

private:
    std::filesystem::path m_path;
    std::filesystem::path m_previous;
};
