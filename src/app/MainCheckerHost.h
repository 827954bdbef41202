#pragma once

#include "reminder/CheckerHost.h"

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

private:
    TWindow& m_parent;
    TStatic& m_statusLine;
};
