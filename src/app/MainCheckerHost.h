#pragma once

#include "reminder/CheckerHost.h"

#include <functional>
#include <memory>
#include <vector>

class BdayDoc;
class TBDialogMissed;
class TStatic;
class TWindow;

// The main dialog as the reminder engine sees it: its status line, its message boxes, and the
// parent of the announcements.
class MainCheckerHost final : public CheckerHost
{
public:
    MainCheckerHost(TWindow& parent, TStatic& statusLine);

    void SetStatusText(const char* text) override;
    int ShowMessage(const char* text, const char* caption, unsigned style) override;
    int RunAnnouncement(const BookSettings& settings, BdayEntry& entry) override;

    // The window of missed events is the owner's (window), made here on the first list; its
    // statistics work on book and call entryStored after storing an entry.
    void ServeMissedWindow(std::unique_ptr<TBDialogMissed>& window, BdayDoc& book,
                           std::function<void()> entryStored);
    void ShowMissed(const std::vector<MissedEvent>& events) override;

private:
    TWindow& m_parent;
    TStatic& m_statusLine;
    std::unique_ptr<TBDialogMissed>* m_missedWindow = nullptr;
    BdayDoc* m_book = nullptr;
    std::function<void()> m_entryStored;
};
