// SPDX-License-Identifier: GPL-3.0-or-later
#include "reminder/UserFolders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// Finds a person's folders from the environment, with the password database as fallback for the
// home folder, and makes missing ones. BaseDirectory builds on HomeFolder, and both give "" rather
// than a relative name, so a caller tests for that before appending to it.
std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        const passwd* user = getpwuid(getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    return home != nullptr && home[0] == '/' ? home : "";
}

std::string BaseDirectory(const char* variable, const char* belowHome)
{
    const char* configured = std::getenv(variable);
    if (configured != nullptr && configured[0] == '/') {
        return configured;
    }
    const std::string home = HomeFolder();
    return home.empty() ? home : home + "/" + belowHome;
}

bool MakePrivateFolders(const std::string& path, std::string& reason)
{
    // Starting at 1 skips the leading slash: "/a/b" makes "/a", then "/a/b" with cut at npos.
    for (size_t cut = path.find('/', 1);; cut = path.find('/', cut + 1)) {
        const std::string prefix = path.substr(0, cut);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            reason = prefix + ": " + std::strerror(errno);
            return false;
        }
        if (cut == std::string::npos) {
            return true;
        }
    }
}
