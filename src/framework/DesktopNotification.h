// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

class TWindow;

// A button of a desktop notification beside the click that brings its window up: its label
// (Windows-1252) and what pressing it does.
struct NotificationAction
{
    std::string label;
    std::function<void()> invoked;
};

// Shows summary and body (Windows-1252) in a notification of the desktop, under the program's
// name and icon, with the actions as buttons, and returns at once with the program's number
// for it (never 0); clicking it brings owner's window, or the dialog that runs in front of it,
// to the front. The notification stays until the user closes it or the program withdraws it.
// Where the desktop has no notification server (or no session bus) nothing is shown and one
// line on standard error says so, once.
unsigned ShowDesktopNotification(const TWindow* owner, const char* summary, const char* body,
                                 std::vector<NotificationAction> actions = {});
// Takes the notification off the desktop, when what it tells of has been answered.
void WithdrawDesktopNotification(unsigned notification);
