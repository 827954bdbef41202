// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reminder/CheckerHost.h"

#include <functional>
#include <memory>
#include <vector>

class BdayDoc;
class TBDialogMissed;
class TFrameWindow;
class TStatic;
class TWindow;

// The main dialog as the reminder engine sees it: its status line, its message boxes, and the
// parent of the announcements.
class MainCheckerHost final : public CheckerHost
{
public:
    MainCheckerHost(TWindow& parent, TStatic& statusLine);

    void SetStatusText(const char* text) override;
    // Called with every status text of the engine, whether or not a notice holds the line.
    void FollowStatus(std::function<void(const char*)> follower);
    // Shows text in the status line, where the engine's own words wait for ticks more ticks.
    void ShowNotice(const char* text, int ticks);
    // A tick of the engine is over; ends a notice that has been shown long enough.
    void TickEnded();
    void ShowError(const char* text) override;
    // The desktop hears of the event too, so that it is seen when the window is not.
    int RunAnnouncement(const BookSettings& settings, Announcement& announcement) override;

    // The window of missed events is the owner's (window), made here on the first list; its
    // statistics work on book and call entryStored after storing an entry.
    void ServeMissedWindow(std::unique_ptr<TBDialogMissed>& window, BdayDoc& book,
                           std::function<void()> entryStored);
    void ShowMissed(const std::vector<MissedEvent>& events) override;

private:
    // The frame around the main dialog, for its tray's menu; null outside one (in tests).
    TFrameWindow* HostFrame() const;

    TWindow& m_parent;
    TStatic& m_statusLine;
    std::function<void(const char*)> m_statusFollower;
    int m_noticeTicks = 0;
    std::unique_ptr<TBDialogMissed>* m_missedWindow = nullptr;
    BdayDoc* m_book = nullptr;
    std::function<void()> m_entryStored;
};
