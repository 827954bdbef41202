// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TBDialogMain.h"

#include "app/RecentBooks.h"
#include "dialogs/MessageStyles.h"
#include "framework/TOpenSaveDialog.h"
#include "framework/WinTypes.h"
#include "resources/ResourceIds.h"
#include "text/Catalogue.h"
#include "text/Cp1252.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// Every file command starts from a fresh record, so the dialogs never offer a name.
TOpenSaveDialog::TData DocumentDialogData()
{
    // The file dialog looks up a filter's description, so it is marked apart from its pattern.
    const std::string filter = std::string(Catalogue::Mark("Datelark Files (*.DLK)")) + " | *.dlk|";
    return {OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.c_str(), "dlk"};
}

} // namespace

// Turns the outcome of a save into a message for the user and a yes or no for the caller. Only
// Saved gives true; the other results show an error box and return false, so a caller about to
// close or replace the book stops there.
bool TBDialogMain::SaveReported(OpenBook::SaveResult result, const std::string& name)
{
    const std::string shown = Utf8ToCp1252Shown(name);
    // Emptied whatever the result, so the old name noted by a Save As serves that one save.
    // Otherwise a failed Save As would leave it for the next plain Save, which notes no name of
    // its own.
    const std::string savedFrom = std::exchange(accountsFrom, {});
    std::string message;
    switch (result) {
    case OpenBook::SaveResult::Saved:
        AccountsAfterSave(savedFrom);
        return true;
    case OpenBook::SaveResult::WriterBusy:
        message = Catalogue::TrWith(
            "Another program is writing the file\n%1\nTry again in a moment.", {shown});
        break;
    // Counts as not saved although the file was written: the false it leads to keeps closing, New
    // and Open from going on while the book may not be on disk.
    case OpenBook::SaveResult::Unconfirmed:
        message = Catalogue::TrWith("The book was saved as\n%1\nbut the system could not confirm "
                                    "that it is on disk. Save it again to be sure.",
                                    {shown});
        break;
    case OpenBook::SaveResult::Failed:
        message = Catalogue::TrWith("Unable to save file\n%1", {shown});
        break;
    }
    MessageBox(message.c_str(), kErrorCaption, kErrorStyle);
    return false;
}

// True means the caller may let go of the present book: the user said No, the save succeeded, or
// the other program's version was loaded. Callers here go by this return value; answer merely
// holds the last dialog's result, which for an unnamed book is the file dialog's, not the
// question's.
bool TBDialogMain::AskToSave(uint16_t& answer)
{
    answer = static_cast<uint16_t>(
        MessageBox(Catalogue::Mark("File has not been saved.\nSave it now?"),
                   Catalogue::Mark("Datelark - Information"), MB_YESNOCANCEL | MB_ICONSTOP));
    switch (answer) {
    case IDNO:
        return true;
    case IDYES:
        break;
    // Cancel lands here, and so does any result other than Yes or No.
    default:
        return false;
    }
    if (!FileName().empty()) {
        switch (ConfirmOverwrite(FileName())) {
        case Overwrite::Write:
            return SaveReported(openBook.Save(), FileName());
        case Overwrite::Reloaded:
            return true; // the other program's book is kept, and the caller may go on
        case Overwrite::Cancelled:
            return false;
        }
    }
    TOpenSaveDialog::TData data = DocumentDialogData();
    answer = static_cast<uint16_t>(TFileSaveDialog(this, data).Execute());
    // Noted before SaveAs runs, since FileName() may be the new name afterwards; SaveReported
    // hands it to AccountsAfterSave.
    accountsFrom = FileName();
    return answer == IDOK && SaveReported(openBook.SaveAs(data.FileName), data.FileName);
}

void TBDialogMain::CmFileNew()
{
    uint16_t answer = 0;
    if (Book().IsModified() != 0 && !AskToSave(answer)) {
        return;
    }
    openBook.New();
    missedWindow.reset(); // its events were the old book's
    FillEntryList();
}

void TBDialogMain::CmFileOpen()
{
    uint16_t answer = 0;
    if (Book().IsModified() != 0 && !AskToSave(answer)) {
        return;
    }
    // Comes after the question about unsaved changes, so cancelling here after a No still leaves
    // the old book open with its changes.
    TOpenSaveDialog::TData data = DocumentDialogData();
    if (TFileOpenDialog(this, data).Execute() != IDOK) {
        return;
    }
    OpenDocument(data.FileName);
}

bool TBDialogMain::OpenDocument(const std::string& name)
{
    return Opened(openBook.Open(name), name);
}

// Shared ending of OpenDocument and OpenRecent, which do the opening and pass in its outcome. On
// failure the entry list and the window of missed events are left untouched.
bool TBDialogMain::Opened(bool opened, const std::string& name)
{
    if (!opened) {
        const std::string message =
            Catalogue::TrWith("Unable to open file\n%1", {Utf8ToCp1252Shown(name)});
        MessageBox(message.c_str(), kErrorCaption, kErrorStyle);
        return false;
    }
    missedWindow.reset(); // its events were the old book's
    FillEntryList();
    return true;
}

void TBDialogMain::OpenRecent(int index)
{
    const std::vector<std::string> names = openBook.RecentNames();
    if (index < 0 || index >= static_cast<int>(names.size())) {
        return;
    }
    // Looked up before the prompt: a save made there may change the recent names, and the index
    // could then mean another book.
    const std::string name = names[static_cast<size_t>(index)];
    uint16_t answer = 0;
    if (Book().IsModified() != 0 && !AskToSave(answer)) {
        return;
    }
    Opened(openBook.OpenRecent(name), name);
}

void TBDialogMain::CeFileRecent(TCommandEnabler& enabler)
{
    const std::vector<std::string> names = openBook.RecentNames();
    // The difference is the position in the list, from 0. With two names, CM_FILERECENT1 + 1 gives
    // 1 and shows the second name, while CM_FILERECENT1 + 2 gives 2 and hides the item.
    const int index = enabler.GetId() - CM_FILERECENT1;
    if (index < static_cast<int>(names.size())) {
        enabler.SetText(RecentBooks::MenuText(index, names[static_cast<size_t>(index)]));
    } else {
        enabler.Hide();
    }
}

void TBDialogMain::EvOtherStart(const std::string& document)
{
    if (document.empty() || openBook.IsDocument(document)) {
        return;
    }
    // The book handed over replaces this one as Open would: its unsaved changes are asked
    // about first, and Cancel keeps it.
    uint16_t answer = 0;
    if (Book().IsModified() != 0 && !AskToSave(answer)) {
        return;
    }
    OpenDocument(document);
}

void TBDialogMain::CmFileSave()
{
    if (FileName().empty()) {
        CmFileSaveAs();
        return;
    }
    if (ConfirmOverwrite(FileName()) == Overwrite::Write) {
        SaveReported(openBook.Save(), FileName());
    }
}

void TBDialogMain::CmFileSaveAs()
{
    TOpenSaveDialog::TData data = DocumentDialogData();
    if (TFileSaveDialog(this, data).Execute() != IDOK ||
        ConfirmOverwrite(data.FileName) != Overwrite::Write) {
        return;
    }
    // Read before SaveAs names the book. The login offer follows only the first naming of an
    // unnamed book, not a later Save As under another name.
    const bool first = FileName().empty();
    accountsFrom = FileName();
    if (SaveReported(openBook.SaveAs(data.FileName), data.FileName) && first) {
        OfferStartAtLogin();
    }
}

void TBDialogMain::CeFileNew(TCommandEnabler& enabler)
{
    enabler.Enable(Book().IsPristine() == 0);
}

void TBDialogMain::CeFileSave(TCommandEnabler& enabler)
{
    enabler.Enable(Book().IsModified() != 0);
}

void TBDialogMain::CeFileSaveAs(TCommandEnabler& enabler)
{
    enabler.Enable(Book().IsPristine() == 0);
}

bool TBDialogMain::CanClose()
{
    if (Book().IsModified() == 0) {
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
