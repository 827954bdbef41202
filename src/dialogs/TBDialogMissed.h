// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/BdayDoc.h"
#include "framework/ResponseTable.h"
#include "framework/TDialog.h"
#include "framework/TListBox.h"
#include "reminder/MissedEvents.h"

#include <functional>
#include <vector>

// The events no check announced while the program was closed: a read-only list in a window of
// its own, beside the main window rather than in its way, from which each event's statistics
// open. One object serves every list: a later one replaces what it shows.
class TBDialogMissed : public TDialog
{
public:
    // The statistics read the entry from book when they open and store it back on OK, after
    // which entryStored runs, for what the owner does after any stored entry.
    TBDialogMissed(TWindow* parent, BdayDoc& book, std::function<void()> entryStored);
    ~TBDialogMissed() override;

    // Shows events in place of the list before, opening the window or bringing it to the front.
    void ShowEvents(const std::vector<MissedEvent>& events);
    const std::vector<MissedEvent>& Events() const { return m_events; }
    // The desktop's notification of the list shown, withdrawn when the window closes or a later
    // list replaces it.
    void TellDesktop(unsigned notification);

    void CloseWindow(int result = 0) override;

    void SetupWindow() override;
    bool Respond(const WindowEvent& event) override;

    // The statistics of the selected event's entry as it is in the book now.
    void CmStatistics();

private:
    static const ResponseTable<TBDialogMissed>& Responses();
    void FillList();
    void WithdrawNotification();

    BdayDoc& m_book;
    std::function<void()> m_entryStored;
    std::vector<MissedEvent> m_events;
    TListBox* m_list;
    unsigned m_notification = 0;
};
