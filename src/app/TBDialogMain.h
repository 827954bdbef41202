// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/BookAccounts.h"
#include "app/MainCheckerHost.h"
#include "app/OpenBook.h"
#include "book/BdayDoc.h"
#include "dialogs/TBDialogMissed.h"
#include "dialogs/TConfTransferBuffer.h"
#include "dialogs/TEditTransferBuffer.h"
#include "framework/ResponseTable.h"
#include "framework/TButton.h"
#include "framework/TDialog.h"
#include "framework/TListBox.h"
#include "framework/TStatic.h"
#include "reminder/BdyChecker.h"
#include "reminder/UserState.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

struct AccountFields;

// The program's one permanent window: the sorted entry list, the buttons and the status line,
// inside the frame. It owns the open book for the whole run.
class TBDialogMain : public TDialog
{
public:
    TBDialogMain(TWindow* parent, int resourceId, const std::string& fileName);
    ~TBDialogMain() override;

    // Before the window is set up: the file of the last-check day (timer.txt in the working
    // folder unless told otherwise), and whether the start's book came from the recent list, so
    // that one which fails to open leaves it.
    void KeepLastCheckIn(const std::string& file) { m_lastCheckFile = file; }
    void ForgetRecentBookThatFails(bool forget) { m_startFromRecent = forget; }

    void SetupWindow() override;
    bool Respond(const WindowEvent& event) override;

    // Rebuilds the list from the book; nothing is selected afterwards.
    void FillEntryList();
    // The frame's tray icon names the book's next occurrence above the status line's text.
    void ShowInTray(const char* status);

    void CmQuit();
    void CmHelp();

    // The File menu and the close check (TBDialogMainFile.cpp).
    // The unsaved-changes prompt; true when the caller may go on. answer is the button pressed,
    // replaced by the save dialog's result when the book has no name yet. A save that fails is
    // reported and gives false, so that nothing unsaved is thrown away.
    bool AskToSave(uint16_t& answer);
    void CmFileNew();
    void CmFileOpen();
    void CmFileSave();
    void CmFileSaveAs();
    void CeFileNew(TCommandEnabler& enabler);
    void CeFileSave(TCommandEnabler& enabler);
    void CeFileSaveAs(TCommandEnabler& enabler);
    bool CanClose() override;
    // Loads name into the book as Open does once a name is chosen: on success it becomes the
    // document and the list is rebuilt; on failure that is reported, nothing changes and the
    // result is false.
    bool OpenDocument(const std::string& name);
    // The recent books at the end of the File menu: each opens as Open does, after the save
    // prompt; one that is gone is reported and leaves the list.
    void CmFileRecent1() { OpenRecent(0); }
    void CmFileRecent2() { OpenRecent(1); }
    void CmFileRecent3() { OpenRecent(2); }
    void CmFileRecent4() { OpenRecent(3); }
    void OpenRecent(int index);
    void CeFileRecent(TCommandEnabler& enabler);

    // The companion's exchange commands in the window (TBDialogMainExchange.cpp). Import adds
    // the birthdays and anniversaries of a vCard file to the book, as import-vcard does, and
    // reports card by card; Save then keeps them. Export writes the book as it stands here,
    // unsaved changes included, as an iCalendar file.
    void CmFileImport();
    void CmFileExport();
    // The book's calendar and address book (TBDialogMainAccounts.cpp). Accounts sets them for
    // the book, by its file; after each save the book is published in the background, at each
    // daily check new people of the address book are imported, and the results are told in the
    // status line, failures and additions once on the desktop too.
    void CmFileAccounts();
    // After a save; savedFrom is the book's name before a Save As, whose accounts follow it.
    void AccountsAfterSave(const std::string& savedFrom);
    void AccountsAfterCheck();
    // At each tick: what finished in the background, told.
    void TakeAccountNews();
    BookAccounts& Accounts() { return *bookAccounts; }

    // Start at Login (TBDialogMainLogin.cpp): writes or removes the desktop's login entry for
    // this book, the one datelark-cli autostart writes; greyed while the book has no file and
    // checked while the entry starts this book.
    void CmFileAutostart();
    void CeFileAutostart(TCommandEnabler& enabler);
    // Whether the login entry starts this book.
    bool StartsAtLogin() const;
    // After the first save of a new book: says once, in the status line, that Start at Login
    // exists.
    void OfferStartAtLogin();
    // Configuration > Remind Again on the Day (TBDialogMainTimer.cpp): the second reminder on
    // an event's own day, a setting of the user's kept in the configuration file, off unless
    // chosen; checked while on.
    void CmRemindOnDay();
    void CeRemindOnDay(TCommandEnabler& enabler);
    static bool RemindOnDaySetting();
    // A later start handed its document over ("" for none); the frame has come to the front
    // already. The book open under that name stays as it is; another opens as Open opens it,
    // after the unsaved-changes prompt when this book has changes (Cancel keeps it).
    void EvOtherStart(const std::string& document);

    // The book shared with other programs (TBDialogMainShared.cpp). The document's file changed,
    // went away or came back: an unchanged book is loaded again, a changed one waits
    // for the next save, which asks first; a file gone leaves the book to be saved again.
    void EvDocumentChanged();
    // Before a command works on the book: what another program wrote since the file was last
    // looked at is taken in first, rather than at the next look.
    void CatchUpWithDocument();
    // While the book has unsaved changes the window holds its file's lock, so that the
    // companion does not write it; called after every event.
    void SyncBookLock();

    // The reminder's clock (TBDialogMainTimer.cpp): one timer, stopped for each tick.
    void EvTimer(unsigned timerId);
    void SuspendTimer();
    void ResumeTimer();
    BdyChecker* Checker() { return checker.get(); }
    // The events no check announced while the program was closed; nullptr until a pass finds
    // some. Its statistics store as the Statistics command does.
    TBDialogMissed* MissedWindow() { return missedWindow.get(); }

    // The entry commands (TBDialogMainEntry.cpp). Each works on a copy and writes it into the
    // book only after its dialog ended with OK.
    void CmAdd();
    void CmEdit();
    void CmDelete();
    void CmStatistics();
    // Runs the editor over editTransfer and, after OK, stores what it confirmed into slot.
    void RunEntryEditor(int16_t slot);

    // The settings and the About box (TBDialogMainConfig.cpp, TBDialogMainAbout.cpp).
    // Fills confTransfer from the book's settings, then runs the dialog over it.
    void CmConfigure();
    // After OK the record becomes the book's settings, and today's check may run again.
    void RunConfigDialog();
    void CmAbout();

    BdayDoc& Book() { return openBook.Book(); }
    const std::string& FileName() const { return openBook.Name(); }

private:
    static const ResponseTable<TBDialogMain>& Responses();

    // The slot of the selected line; without a selection, false after noSelectionMessage.
    bool SelectedSlot(const char* noSelectionMessage, int16_t& slot);

    // After an open of name: the list shows the book opened, or the failure is reported.
    bool Opened(bool opened, const std::string& name);
    // The save's outcome told to the user; true when the book was saved under name.
    bool SaveReported(OpenBook::SaveResult result, const std::string& name);

    enum class Overwrite
    {
        Write,     // go on and save
        Reloaded,  // the file another program wrote is now the book
        Cancelled, // neither: the book stays as it is, modified
    };
    // Before the book is written over name: when that is the document and another program
    // changed it since it was loaded or saved here, the user decides.
    Overwrite ConfirmOverwrite(const std::string& name);
    // Loads the document again after another program changed it, keeping the selection.
    void ReloadDocument();
    // The list rebuilt after the book was loaded again, the slot selected before (-1: none)
    // selected again while it is used.
    void ShowReloaded(int16_t selected);
    // The document changed into something that cannot be read; the book is kept.
    void ReportUnreadable();
    // The slot of the selected line, -1 without a selection.
    int16_t SelectedOrNone() const;
    // Forget Password of the Accounts window: the keyring's and this run's password of the
    // fields' servers and user are removed; says how that went.
    std::string ForgetPassword(const AccountFields& fields);
    void KeepPassword(const BookAccount& account, const std::string& password, bool keyring);
    // The Accounts window with about under its fields; true when OK kept what it holds. A
    // password entered goes to the keyring, or, when keyring is false or the keyring does not
    // take it, is kept only while the program runs.
    bool EditAccounts(const std::string& about, bool keyring);
    // A run met a server that asks for a password none is kept for: the person is asked, at
    // the first tick no other modal window runs, and the run is made again with it.
    void AskForPassword();
    void ImportCards(const std::string& cards);
    void TellAccountNews(AccountNews::Kind kind, bool ok, const std::string& status);

    TStatic* statusLine;
    TListBox* entryList;
    TButton* addButton;
    TButton* deleteButton;
    TButton* statisticsButton;
    TButton* configureButton;
    TButton* editButton;
    TButton* quitButton;
    TEditTransferBuffer editTransfer; // shared by Add and Edit, kept between commands
    TConfTransferBuffer confTransfer; // filled from the book before every Configure
    OpenBook openBook;
    std::unique_ptr<MainCheckerHost> checkerHost; // outlives the engine that calls it
    std::unique_ptr<BdyChecker> checker;
    uint16_t timerId = 0; // from the last SetTimer; 0 after a failure
    // Made by checkerHost on the first list; destroyed first, while the book it reads is there.
    std::unique_ptr<TBDialogMissed> missedWindow;
    // The tray's line of the next occurrence, worked out again when the day or the book changes.
    std::string nextEvent;
    bool startsAtLogin = false; // renewed with nextEvent
    std::string m_lastCheckFile = kLastCheckFileName;
    bool m_startFromRecent = false;
    int32_t nextEventFor = 0; // the day it was worked out for; 0: the book changed since
    // Made in the constructor; its thread ends before the book it was given copies of goes.
    std::unique_ptr<BookAccounts> bookAccounts;
    std::string accountsFrom;                  // the book's name before a Save As under way
    std::map<int, std::string> failedNews;     // the last failure told of each kind
    std::optional<AccountNews> passwordWanted; // the run that waits for the person's password
    std::set<std::string> passwordDeclined;    // servers whose password ask was cancelled
};
