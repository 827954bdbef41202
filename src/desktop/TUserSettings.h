// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace desktop {

// What the program keeps for the user between runs: one file in the user's configuration
// folder, <program>/<program>.conf under $XDG_CONFIG_HOME (by default ~/.config), named by the
// program's resources. Every read
// looks at the file as it is now, so programs running side by side see each other's writes.
class TUserSettings
{
public:
    // The list under key, empty when there is none. Texts are UTF-8.
    static std::vector<std::string> ReadList(const std::string& key);
    // Replaces the list under key; false when the file could not be written.
    static bool WriteList(const std::string& key, const std::vector<std::string>& values);
};

} // namespace desktop
