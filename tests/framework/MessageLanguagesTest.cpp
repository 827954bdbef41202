// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Translations.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The environment of one case; the lookup reads it through a plain function, as it reads getenv.
const std::map<std::string, std::string>* g_environment = nullptr;

const char* Variable(const char* name)
{
    const auto found = g_environment->find(name);
    return found == g_environment->end() ? nullptr : found->second.c_str();
}

} // namespace

TEST(MessageLanguages, FollowTheOrderGettextReadsTheEnvironmentIn)
{
    struct Case
    {
        const char* name;
        std::map<std::string, std::string> environment;
        std::vector<std::string> expected;
    };
    const Case kCases[] = {
        // clang-format off
        {"nothing set",            {},                                          {}},
        {"C",                      {{"LANG", "C"}},                             {}},
        {"C.UTF-8",                {{"LANG", "C.UTF-8"}},                       {}},
        {"POSIX ignores LANGUAGE", {{"LANG", "POSIX"}, {"LANGUAGE", "de"}},     {}},
        {"LANG",                   {{"LANG", "de_DE.UTF-8"}},                   {"de_DE", "de"}},
        {"modifier dropped",       {{"LANG", "de_AT.ISO-8859-15@euro"}},        {"de_AT", "de"}},
        {"language only",          {{"LANG", "fr"}},                            {"fr"}},
        {"LC_MESSAGES over LANG",  {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}},
                                                                                {"fr_FR", "fr"}},
        {"LC_ALL over the rest",   {{"LC_ALL", "nl_NL.UTF-8"}, {"LC_MESSAGES", "fr_FR"},
                                    {"LANG", "de_DE"}},                         {"nl_NL", "nl"}},
        {"empty LC_ALL skipped",   {{"LC_ALL", ""}, {"LANG", "de_DE"}},         {"de_DE", "de"}},
        {"LANGUAGE first",         {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "de:fr_CA"}},
                                                      {"de", "fr_CA", "fr", "en_US", "en"}},
        {"LANGUAGE in C ignored",  {{"LC_ALL", "C"}, {"LANGUAGE", "de"}, {"LANG", "de_DE"}}, {}},
        {"no repeats",             {{"LANG", "de_DE"}, {"LANGUAGE", "de_DE:de"}}, {"de_DE", "de"}},
        // clang-format on
    };
    for (const Case& c : kCases) {
        g_environment = &c.environment;
        EXPECT_EQ(MessageLanguages(Variable), c.expected) << c.name;
    }
    g_environment = nullptr;
}
