// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RecentBooks.h"

#include "app/DocumentName.h"
#include "desktop/TUserSettings.h"
#include "text/Cp1252.h"

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>

namespace {

constexpr const char* kKey = "recentBooks";

void Keep(std::vector<std::string> names)
{
    if (names.size() > static_cast<size_t>(RecentBooks::kMost)) {
        names.resize(RecentBooks::kMost);
    }
    // A list that cannot be kept costs nothing but the list: no word about it.
    desktop::TUserSettings::WriteList(kKey, names);
}

void Drop(std::vector<std::string>& names, const std::string& name)
{
    std::erase_if(names, [&name](const std::string& kept) {
        return kept == name || SameDocument(kept, name);
    });
}

} // namespace

std::vector<std::string> RecentBooks::Names()
{
    std::vector<std::string> names = desktop::TUserSettings::ReadList(kKey);
    std::erase(names, std::string());
    if (names.size() > static_cast<size_t>(kMost)) {
        names.resize(kMost);
    }
    return names;
}

void RecentBooks::Add(const std::string& name)
{
    const std::string absolute = AbsoluteDocumentName(name);
    std::vector<std::string> names = Names();
    // The book opened last, opened again: the list stands, and writing it (a file synced to
    // the disk) would only slow the start.
    if (!names.empty() && names.front() == absolute) {
        return;
    }
    Drop(names, absolute);
    names.insert(names.begin(), absolute);
    Keep(std::move(names));
}

void RecentBooks::Remove(const std::string& name)
{
    std::vector<std::string> names = Names();
    Drop(names, AbsoluteDocumentName(name));
    Keep(std::move(names));
}

std::string RecentBooks::LatestExisting()
{
    for (const std::string& name : Names()) {
        struct stat info = {};
        if (stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            return name;
        }
    }
    return {};
}

std::string RecentBooks::MenuText(int index, const std::string& name)
{
    std::string shown = name;
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0' && home != std::string("/") &&
        shown.rfind(std::string(home) + "/", 0) == 0) {
        shown = "~" + shown.substr(std::string(home).size());
    }
    std::string text = "&" + std::to_string(index + 1) + " ";
    // A '&' of the name is a letter, not a mnemonic.
    for (const char c : Utf8ToCp1252Shown(shown)) {
        text += c == '&' ? std::string("&&") : std::string(1, c);
    }
    return text;
}
