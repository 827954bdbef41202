// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

// The fuzzer's bytes taken apart front to back; what runs out reads as zeros.
class FuzzInput
{
public:
    FuzzInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    // A plain record filled from the next sizeof(T) bytes.
    template <typename T> T Take()
    {
        T value{};
        const size_t n = std::min(sizeof(T), m_size - m_at);
        std::memcpy(&value, m_data + m_at, n);
        m_at += n;
        return value;
    }

    std::string_view Rest() const
    {
        return {reinterpret_cast<const char*>(m_data) + m_at, m_size - m_at};
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// A folder of the fuzzer's own for the files a target must name, made once per process.
inline const std::string& FuzzFolder()
{
    static const std::string folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr ? base : "/tmp") + "/datelark-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return pattern;
    }();
    return folder;
}

// Stops the run with a crash the fuzzer records, when a property that must hold does not.
inline void Require(bool holds)
{
    if (!holds) {
        std::abort();
    }
}
