// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class TWindow;

// Shows summary and body (Windows-1252) in a notification of the desktop, under the program's
// name and icon, and returns at once; clicking it brings owner's window, or the dialog that
// runs in front of it, to the front. Where the desktop has no notification server (or no
// session bus) nothing is shown and one line on standard error says so, once.
void ShowDesktopNotification(const TWindow* owner, const char* summary, const char* body);
