// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/DesktopNotification.h"

#include <string>
#include <vector>

class TDialog;
class TOpenSaveDialog;
class TWindow;

// Every modal moment (message box, file dialog, a dialog's Execute), the timers, the help
// viewer and the desktop's notifications pass through this one object. The program's seam shows Qt windows; a test installs a
// scripted one that answers as told and records what would have been shown.
class UiSeam
{
public:
    virtual ~UiSeam() = default;

    virtual int MessageBox(const TWindow* owner, const std::string& text,
                           const std::string& caption, unsigned style) = 0;
    // Runs the dialog modally and returns the result it ended with.
    virtual int ExecuteDialog(TDialog& dialog) = 0;
    // Runs an open or save file dialog: IDOK with the chosen name in its record, or IDCANCEL.
    virtual int ExecuteFileDialog(TOpenSaveDialog& dialog) = 0;
    // Nonzero (the timer id) when the timer is set.
    virtual unsigned SetTimer(TWindow& window, unsigned timerId, unsigned milliseconds) = 0;
    virtual bool KillTimer(TWindow& window, unsigned timerId) = 0;
    virtual bool ShowHelp(const TWindow* owner, const std::string& helpFile, unsigned command,
                          unsigned long data) = 0;
    // A notification of the desktop, beside the program's windows; nothing waits for it.
    // Returns the program's number for it, never 0.
    virtual unsigned ShowNotification(const TWindow* owner, const std::string& summary,
                                      const std::string& body,
                                      std::vector<NotificationAction> actions) = 0;
    virtual void WithdrawNotification(unsigned notification) = 0;
    // The window is going away: its timers end with it.
    virtual void WindowDestroyed(TWindow& window) { (void)window; }
    // Whether a message box, file dialog or dialog runs modally now: a question of the
    // program's own waits for its end, so that no dialog opens inside another.
    virtual bool ModalRunGoingOn() const { return false; }
};

// The installed seam; the Qt one unless a test installed another.
UiSeam& CurrentSeam();
// nullptr restores the Qt seam.
void InstallSeam(UiSeam* seam);

// Chosen once at start: message boxes in the custom-control (grey dialog) look or the system's.
void SetCustomMessageBoxes(bool custom);
bool CustomMessageBoxes();
