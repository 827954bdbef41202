// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class TWindow;

// Opens the help viewer on helpFile; with HELP_CONTEXT, at the topic of context data.
bool WinHelp(const TWindow* window, const char* helpFile, unsigned command, unsigned long data);
