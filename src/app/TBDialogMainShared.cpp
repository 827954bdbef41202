// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TBDialogMain.h"

#include "dialogs/MessageStyles.h"
#include "framework/WinTypes.h"
#include "text/Catalogue.h"
#include "text/Cp1252.h"

#include <string>

namespace {

// Long enough to be read; the countdown then takes the line back.
constexpr int kNoticeTicks = 3;

// Whether every event the window of missed events lists still has its person in its slot: an
// import only fills free slots, and the window may then stay; anything else closes it.
bool MissedStillMatch(const TBDialogMissed& window, const BdayDoc& book)
{
    for (const MissedEvent& event : window.Events()) {
        int16_t slot = event.slot;
        BdayEntry entry;
        if (book.GetEntry(EntryQuery::At, slot, entry) == 0 ||
            FieldText(entry.firstName) != event.firstName ||
            FieldText(entry.lastName) != event.lastName) {
            return false;
        }
    }
    return true;
}

} // namespace

void TBDialogMain::EvDocumentChanged()
{
    const int16_t selected = SelectedOrNone();
    switch (openBook.FollowFile()) {
    case OpenBook::FileNews::None:
    case OpenBook::FileNews::Kept:
        return;
    case OpenBook::FileNews::Removed: {
        const std::string message =
            Catalogue::TrWith("The file\n%1\nwas removed or renamed by another program.\n"
                              "This book is kept: Save writes it again.",
                              {Utf8ToCp1252Shown(FileName())});
        MessageBox(message.c_str(), Catalogue::Mark("Datelark - Information"), kErrorStyle);
        return;
    }
    case OpenBook::FileNews::Reloaded:
        ShowReloaded(selected);
        return;
    case OpenBook::FileNews::Unreadable:
        ReportUnreadable();
        return;
    }
}

void TBDialogMain::CatchUpWithDocument()
{
    openBook.LookNow();
}

int16_t TBDialogMain::SelectedOrNone() const
{
    const int index = entryList->GetSelIndex();
    return static_cast<int16_t>(index < 0 ? -1 : entryList->GetItemData(index));
}

void TBDialogMain::ReloadDocument()
{
    const int16_t selected = SelectedOrNone();
    if (openBook.Reload()) {
        ShowReloaded(selected);
    } else {
        ReportUnreadable();
    }
}

void TBDialogMain::ReportUnreadable()
{
    const std::string message =
        Catalogue::TrWith("The file\n%1\nwas changed by another program and cannot be read: "
                          "%2.\nThis book is kept: Save writes it again.",
                          {Utf8ToCp1252Shown(FileName()), Book().LastLoadError()});
    MessageBox(message.c_str(), kErrorCaption, kErrorStyle);
}

void TBDialogMain::ShowReloaded(int16_t selected)
{
    if (missedWindow != nullptr && !MissedStillMatch(*missedWindow, Book())) {
        missedWindow.reset();
    }
    FillEntryList();
    BdayEntry entry;
    int16_t slot = selected;
    if (selected >= 0 && Book().GetEntry(EntryQuery::At, slot, entry) != 0) {
        for (int i = 0; i < entryList->GetCount(); ++i) {
            if (entryList->GetItemData(i) == static_cast<uint32_t>(selected)) {
                entryList->SetSelIndex(i);
            }
        }
    }
    checkerHost->ShowNotice(Catalogue::Tr("Reloaded: another program changed the book.").c_str(),
                            kNoticeTicks);
}

TBDialogMain::Overwrite TBDialogMain::ConfirmOverwrite(const std::string& name)
{
    if (!openBook.ChangedElsewhere(name)) {
        return Overwrite::Write;
    }
    const std::string message =
        Catalogue::TrWith("The file\n%1\nwas changed by another program since it was opened or "
                          "saved here.\nReplace it with this book?\n"
                          "(No opens the changed file instead; this book's changes are lost.)",
                          {Utf8ToCp1252Shown(FileName())});
    // Enter keeps the other program's work: Yes would write over it.
    switch (MessageBox(message.c_str(), Catalogue::Mark("Datelark - Information"),
                       MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON3)) {
    case IDYES:
        return Overwrite::Write;
    case IDNO:
        ReloadDocument();
        return Book().IsModified() == 0 ? Overwrite::Reloaded : Overwrite::Cancelled;
    default:
        return Overwrite::Cancelled;
    }
}

void TBDialogMain::SyncBookLock()
{
    openBook.SyncLock();
}
