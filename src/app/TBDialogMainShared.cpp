// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TBDialogMain.h"

#include "app/DocumentName.h"
#include "dialogs/MessageStyles.h"
#include "framework/WinTypes.h"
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

bool TBDialogMain::LoadTracked(const std::string& name)
{
    watcher->Watch(name);
    if (book->Load(name) == 0) {
        watcher->Watch(fileName);
        return false;
    }
    onDisk.Remember(name, book->Bytes());
    return true;
}

void TBDialogMain::EvDocumentChanged()
{
    if (fileName.empty()) {
        return;
    }
    switch (onDisk.Compare(fileName)) {
    case BookOnDisk::Change::None:
        return;
    case BookOnDisk::Change::Removed: {
        book->MarkModified();
        const std::string message = "The file\n" + Utf8ToCp1252Shown(fileName) +
                                    "\nwas removed or renamed by another program.\n"
                                    "This book is kept: Save writes it again.";
        MessageBox(message.c_str(), "Datelark - Information", kErrorStyle);
        return;
    }
    case BookOnDisk::Change::Changed:
        // Changes of its own are never thrown away unasked: the next save asks.
        if (book->IsModified() == 0) {
            ReloadDocument();
        }
        return;
    }
}

void TBDialogMain::CatchUpWithDocument()
{
    watcher->LookNow();
}

void TBDialogMain::ReloadDocument()
{
    const int index = entryList->GetSelIndex();
    const auto selected = static_cast<int16_t>(index < 0 ? -1 : entryList->GetItemData(index));
    if (!LoadTracked(fileName)) {
        book->MarkModified();
        const std::string message =
            "The file\n" + Utf8ToCp1252Shown(fileName) +
            "\nwas changed by another program and cannot be read: " + book->LastLoadError() +
            ".\nThis book is kept: Save writes it again.";
        MessageBox(message.c_str(), kErrorCaption, kErrorStyle);
        return;
    }
    if (missedWindow != nullptr && !MissedStillMatch(*missedWindow, *book)) {
        missedWindow.reset();
    }
    FillEntryList();
    BdayEntry entry;
    int16_t slot = selected;
    if (selected >= 0 && book->GetEntry(EntryQuery::At, slot, entry) != 0) {
        for (int i = 0; i < entryList->GetCount(); ++i) {
            if (entryList->GetItemData(i) == static_cast<uint32_t>(selected)) {
                entryList->SetSelIndex(i);
            }
        }
    }
    checkerHost->ShowNotice("Reloaded: another program changed the book.", kNoticeTicks);
}

TBDialogMain::Overwrite TBDialogMain::ConfirmOverwrite(const std::string& name)
{
    if (!SameDocument(name, fileName) || onDisk.Compare(fileName) != BookOnDisk::Change::Changed) {
        return Overwrite::Write;
    }
    const std::string message = "The file\n" + Utf8ToCp1252Shown(fileName) +
                                "\nwas changed by another program since it was opened or "
                                "saved here.\nReplace it with this book?\n"
                                "(No opens the changed file instead; this book's changes are "
                                "lost.)";
    switch (MessageBox(message.c_str(), "Datelark - Information",
                       MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
        return Overwrite::Write;
    case IDNO:
        ReloadDocument();
        return book->IsModified() == 0 ? Overwrite::Reloaded : Overwrite::Cancelled;
    default:
        return Overwrite::Cancelled;
    }
}

void TBDialogMain::SyncBookLock()
{
    if (book->IsModified() == 0 || fileName.empty()) {
        bookLock.Release();
        return;
    }
    // A file not there yet, or a writer busy this moment: tried again after the next event.
    if (!bookLock.HoldsFileAt(fileName)) {
        bookLock.HoldShared(fileName);
    }
}
