// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace framework {

// The program's text is Windows-1252; Qt's is Unicode.
QString FromAnsi(std::string_view text);
// Characters the code page cannot hold never reach here: the edits refuse them as they are
// typed. Should one slip through, it becomes '?' rather than a mangled byte sequence.
std::string ToAnsi(const QString& text);
// A text of the program's own (a template's, a menu's, a message's) in the person's language;
// what the user typed goes through FromAnsi, never through here.
QString Translated(std::string_view text);

} // namespace framework
