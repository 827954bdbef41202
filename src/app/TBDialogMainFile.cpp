// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TBDialogMain.h"

#include "app/DocumentName.h"
#include "app/RecentBooks.h"
#include "dialogs/MessageStyles.h"
#include "framework/TOpenSaveDialog.h"
#include "framework/WinTypes.h"
#include "resources/ResourceIds.h"
#include "text/Cp1252.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Every file command starts from a fresh record, so the dialogs never offer a name.
TOpenSaveDialog::TData DocumentDialogData()
{
    return {OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Datelark Files (*.DLK) | *.dlk|", "dlk"};
}

} // namespace

bool TBDialogMain::SaveBookTo(const std::string& name)
{
    // The companion holds a book for as long as it writes it; this save would undo its work.
    BookLock saving;
    if (saving.HoldShared(name) == BookLock::Result::HeldByWriter) {
        const std::string message = "Another program is writing the file\n" +
                                    Utf8ToCp1252Shown(name) + "\nTry again in a moment.";
        MessageBox(message.c_str(), kErrorCaption, kErrorStyle);
        return false;
    }
    watcher->Watch(name);
    if (book->Save(name) != 0) {
        onDisk.Remember(name, book->Bytes());
        RecentBooks::Add(name);
        return true;
    }
    // After a failed sync of its folder the file holds this book, but a crash may still bring
    // back the old one: the book stays unsaved, so that Save is offered again.
    const bool replaced = book->LastSaveError().replaced;
    if (replaced && name == fileName) {
        onDisk.Remember(name, book->Bytes());
    }
    watcher->Watch(fileName);
    const std::string shown = Utf8ToCp1252Shown(name);
    const std::string message =
        replaced ? "The book was saved as\n" + shown +
                       "\nbut the system could not confirm that it is on disk. Save it again to "
                       "be sure."
                 : "Unable to save file\n" + shown;
    MessageBox(message.c_str(), kErrorCaption, kErrorStyle);
    return false;
}

bool TBDialogMain::AskToSave(uint16_t& answer)
{
    answer =
        static_cast<uint16_t>(MessageBox("File has not been saved.\nSave it now?",
                                         "Datelark - Information", MB_YESNOCANCEL | MB_ICONSTOP));
    switch (answer) {
    case IDNO:
        return true;
    case IDYES:
        break;
    default:
        return false;
    }
    if (!fileName.empty()) {
        switch (ConfirmOverwrite(fileName)) {
        case Overwrite::Write:
            return SaveBookTo(fileName);
        case Overwrite::Reloaded:
            return true; // the other program's book is kept, and the caller may go on
        case Overwrite::Cancelled:
            return false;
        }
    }
    TOpenSaveDialog::TData data = DocumentDialogData();
    answer = static_cast<uint16_t>(TFileSaveDialog(this, data).Execute());
    if (answer != IDOK || !SaveBookTo(data.FileName)) {
        return false;
    }
    fileName = data.FileName;
    return true;
}

void TBDialogMain::CmFileNew()
{
    uint16_t answer = 0;
    if (book->IsModified() != 0 && !AskToSave(answer)) {
        return;
    }
    book->Reset();
    missedWindow.reset(); // its events were the old book's
    FillEntryList();
    fileName.clear();
    watcher->Watch("");
    onDisk.Forget();
}

void TBDialogMain::CmFileOpen()
{
    uint16_t answer = 0;
    if (book->IsModified() != 0 && !AskToSave(answer)) {
        return;
    }
    TOpenSaveDialog::TData data = DocumentDialogData();
    if (TFileOpenDialog(this, data).Execute() != IDOK) {
        return;
    }
    OpenDocument(data.FileName);
}

bool TBDialogMain::OpenDocument(const std::string& name)
{
    if (!LoadTracked(name)) {
        const std::string message = "Unable to open file\n" + Utf8ToCp1252Shown(name);
        MessageBox(message.c_str(), kErrorCaption, kErrorStyle);
        return false;
    }
    fileName = name;
    RecentBooks::Add(name);
    missedWindow.reset(); // its events were the old book's
    FillEntryList();
    return true;
}

void TBDialogMain::OpenRecent(int index)
{
    const std::vector<std::string> names = RecentBooks::Names();
    if (index < 0 || index >= static_cast<int>(names.size())) {
        return;
    }
    const std::string name = names[static_cast<size_t>(index)];
    uint16_t answer = 0;
    if (book->IsModified() != 0 && !AskToSave(answer)) {
        return;
    }
    std::error_code error;
    if (!OpenDocument(name) && !std::filesystem::exists(name, error) && !error) {
        RecentBooks::Remove(name);
    }
}

void TBDialogMain::CeFileRecent(TCommandEnabler& enabler)
{
    const std::vector<std::string> names = RecentBooks::Names();
    const int index = enabler.GetId() - CM_FILERECENT1;
    if (index < static_cast<int>(names.size())) {
        enabler.SetText(RecentBooks::MenuText(index, names[static_cast<size_t>(index)]));
    } else {
        enabler.Hide();
    }
}

void TBDialogMain::EvOtherStart(const std::string& document)
{
    if (document.empty() || SameDocument(document, fileName)) {
        return;
    }
    // A start from elsewhere must neither drop nor save this book's changes: the user does that
    // here, with Save or by closing, and then starts again.
    if (book->IsModified() != 0) {
        const std::string message = "Another Datelark was asked to open\n" +
                                    Utf8ToCp1252Shown(document) +
                                    "\nbut this book has unsaved changes. Save or close it first.";
        MessageBox(message.c_str(), "Datelark - Information", kErrorStyle);
        return;
    }
    OpenDocument(document);
}

void TBDialogMain::CmFileSave()
{
    if (fileName.empty()) {
        CmFileSaveAs();
        return;
    }
    if (ConfirmOverwrite(fileName) == Overwrite::Write) {
        SaveBookTo(fileName);
    }
}

void TBDialogMain::CmFileSaveAs()
{
    TOpenSaveDialog::TData data = DocumentDialogData();
    if (TFileSaveDialog(this, data).Execute() != IDOK ||
        ConfirmOverwrite(data.FileName) != Overwrite::Write) {
        return;
    }
    if (SaveBookTo(data.FileName)) {
        fileName = data.FileName;
    }
}

void TBDialogMain::CeFileNew(TCommandEnabler& enabler)
{
    enabler.Enable(book->IsPristine() == 0);
}

void TBDialogMain::CeFileSave(TCommandEnabler& enabler)
{
    enabler.Enable(book->IsModified() != 0);
}

void TBDialogMain::CeFileSaveAs(TCommandEnabler& enabler)
{
    enabler.Enable(book->IsPristine() == 0);
}

bool TBDialogMain::CanClose()
{
    if (book->IsModified() == 0) {
        return true;
    }
    // The prompt's result, not the answer alone: Yes with a save that failed must not close.
    uint16_t answer = 0;
    if (!AskToSave(answer)) {
        return false;
    }
    // No announcement may open over a window that is going away.
    SuspendTimer();
    return true;
}
