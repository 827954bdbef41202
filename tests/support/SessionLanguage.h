// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Translations.h"

#include <cstdlib>
#include <string>

// The locale as a desktop session in locale hands it over (nothing above LANG to override it),
// and the program's translations installed for it: the language that was installed.
inline std::string StartSessionIn(const char* locale)
{
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANGUAGE");
    setenv("LANG", locale, 1);
    return InstallTranslations();
}
