// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/BdayEntry.h"
#include "book/BookSettings.h"
#include "reminder/Announcement.h"
#include "reminder/MissedEvents.h"

#include <cstdint>
#include <vector>

// What the reminder engine needs of the window it serves. Through this narrow face the engine
// runs without a screen: the main dialog is the real host, tests bring their own.
class CheckerHost
{
public:
    // The button that closed an announcement when the user accepted it.
    static constexpr int kAnnouncementOk = 1;
    // The person asked to hear of it again tomorrow: nothing is stored, as for Cancel.
    static constexpr int kAnnouncementSnoozed = 100;

    // Shows text (Windows-1252, terminated) in the status line. Called every second, so it
    // must not cost more than setting one window text.
    virtual void SetStatusText(const char* text) = 0;
    // Reports an error in a message box owned by the window, as the program shows its errors,
    // and returns when the user has closed it.
    virtual void ShowError(const char* text) = 0;
    // Shows the announcement's entry as its statistics, tells the desktop of it, and waits until
    // the user closes it. Returns the button that closed it (kAnnouncementOk to keep the edits,
    // which are then in announcement.entry), or anything else when it was cancelled or could not
    // be shown.
    virtual int RunAnnouncement(const BookSettings& settings, Announcement& announcement) = 0;
    // Shows the events no pass announced while the program was closed (never an empty list),
    // in a window that stays open on its own: the tick goes on at once. A host without such a
    // window lets them pass.
    virtual void ShowMissed(const std::vector<MissedEvent>& events) { (void)events; }

protected:
    ~CheckerHost() = default;
};
