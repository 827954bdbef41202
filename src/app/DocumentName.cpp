// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DocumentName.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

bool SameDocument(const std::string& left, const std::string& right)
{
    if (left.empty() || right.empty()) {
        return false;
    }
    std::error_code error;
    if (std::filesystem::equivalent(left, right, error)) {
        return true;
    }
    const std::filesystem::path leftPath = std::filesystem::weakly_canonical(left, error);
    if (error) {
        return false;
    }
    const std::filesystem::path rightPath = std::filesystem::weakly_canonical(right, error);
    return !error && leftPath == rightPath;
}

std::string AbsoluteDocumentName(const std::string& name)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(name, error);
    return error ? name : absolute.lexically_normal().string();
}

std::string DocumentFolder(const std::string& name)
{
    if (name.empty()) {
        const char* home = std::getenv("HOME");
        return home == nullptr ? std::string() : std::string(home);
    }
    return std::filesystem::path(AbsoluteDocumentName(name)).parent_path().string();
}
