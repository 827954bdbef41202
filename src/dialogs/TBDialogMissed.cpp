// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TBDialogMissed.h"

#include "book/BdayEntry.h"
#include "book/BookSettings.h"
#include "book/StatisticsTexts.h"
#include "dialogs/MessageStyles.h"
#include "dialogs/TBDialogStat.h"
#include "framework/DesktopNotification.h"
#include "framework/WinTypes.h"
#include "resources/ResourceIds.h"
#include "text/Catalogue.h"

#include <utility>

TBDialogMissed::TBDialogMissed(TWindow* parent, BdayDoc& book, std::function<void()> entryStored)
    : TDialog(parent, IDD_MISSED), m_book(book), m_entryStored(std::move(entryStored))
{
    m_list = new TListBox(this, IDC_MISSEDLIST);
}

TBDialogMissed::~TBDialogMissed()
{
    WithdrawNotification();
}

const ResponseTable<TBDialogMissed>& TBDialogMissed::Responses()
{
    static const ResponseTable<TBDialogMissed> table{
        OnCommand(IDC_MISSEDSTATISTICS, &TBDialogMissed::CmStatistics),
        OnNotify(IDC_MISSEDLIST, LBN_DBLCLK, &TBDialogMissed::CmStatistics),
    };
    return table;
}

bool TBDialogMissed::Respond(const WindowEvent& event)
{
    return Responses().Dispatch(*this, event) || TDialog::Respond(event);
}

void TBDialogMissed::ShowEvents(const std::vector<MissedEvent>& events)
{
    m_events = events;
    if (IsWindow()) {
        FillList();
    }
    CreateModeless();
}

void TBDialogMissed::TellDesktop(unsigned notification)
{
    WithdrawNotification();
    m_notification = notification;
}

void TBDialogMissed::CloseWindow(int result)
{
    TDialog::CloseWindow(result);
    if (!IsWindow()) {
        WithdrawNotification();
    }
}

void TBDialogMissed::WithdrawNotification()
{
    if (m_notification != 0) {
        WithdrawDesktopNotification(m_notification);
        m_notification = 0;
    }
}

void TBDialogMissed::SetupWindow()
{
    TDialog::SetupWindow();
    FillList();
}

void TBDialogMissed::FillList()
{
    m_list->ClearList();
    for (const MissedEvent& event : m_events) {
        const int index = m_list->AddString(MissedLine(event).c_str());
        m_list->SetItemData(index, static_cast<uint32_t>(event.slot));
    }
    if (!m_events.empty()) {
        m_list->SetSelIndex(0);
    }
}

void TBDialogMissed::CmStatistics()
{
    const int index = m_list->GetSelIndex();
    if (index < 0) {
        MessageBox(Catalogue::Mark("You must select an event before viewing its statistics."),
                   Catalogue::Mark("Datelark"), kErrorStyle);
        return;
    }
    const auto slot = static_cast<int16_t>(m_list->GetItemData(index));
    BdayEntry entry;
    int16_t at = slot;
    if (m_book.GetEntry(EntryQuery::At, at, entry) == 0) {
        // The entry was deleted, or another book opened, since the list was made.
        MessageBox(Catalogue::Mark("The entry of this event is no longer in the book."),
                   kErrorCaption, kErrorStyle);
        return;
    }
    BookSettings settings;
    m_book.GetSettings(settings);
    TBDialogStat statistics(this, kStatisticsCaption, &settings, &entry, IDD_STAT);
    if (statistics.Execute() != IDOK) {
        return;
    }
    if (m_book.StoreEntry(slot, entry) == 0) {
        MessageBox(Catalogue::Mark("Could not update entry data."), kErrorCaption, kErrorStyle);
        return;
    }
    if (m_entryStored) {
        m_entryStored();
    }
}
