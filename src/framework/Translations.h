// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The languages the person reads the program's texts in, best first, as gettext chooses them:
// none in the C or POSIX locale (the English of the code); else the list in LANGUAGE, then the
// locale of the first of LC_ALL, LC_MESSAGES and LANG that is set. Each "ll_CC" comes with its
// "ll" after it; codesets and modifiers are dropped. environment stands for getenv.
std::vector<std::string> MessageLanguages(const char* (*environment)(const char* name));

// The person's languages that a translation may serve, best first: MessageLanguages of the
// process's environment up to the first that is English (or C), whose texts are the code's own.
// Empty in an English or C locale.
std::vector<std::string> TranslationLanguages();

// Loads the module's catalogue (ModuleResources::catalogue) for the first of the person's
// languages that has one, and lets the model's texts through it (Catalogue). English, or a
// language without a catalogue, loads nothing and unloads what an earlier call loaded. Returns
// the language loaded, or "".
std::string InstallTranslations();
