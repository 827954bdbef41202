// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TBDialogMain.h"

#include "book/EntryList.h"
#include "dialogs/MessageStyles.h"
#include "framework/TFrameWindow.h"
#include "framework/WinHelp.h"
#include "framework/WinTypes.h"
#include "reminder/EventNotice.h"
#include "resources/ResourceIds.h"
#include "text/Cp1252.h"

namespace {

constexpr int kStatusLength = 81;
constexpr unsigned long kHelpMainContext = 256;
constexpr const char* kEmptyBookHint =
    "No entries yet. Press Add to enter a birthday or an anniversary; from then on the daily "
    "check tells you when one comes near.";

} // namespace

TBDialogMain::TBDialogMain(TWindow* parent, int resourceId, const std::string& name)
    : TDialog(parent, resourceId), openBook(name, [this] {
          EvDocumentChanged();
          SyncBookLock();
      })
{
    entryList = new TListBox(this, IDC_ENTRYLIST);
    entryList->SetSortCompare(&CompareListText);
    // A first start explains itself; the hint is drawn in the list and is none of its lines.
    entryList->SetEmptyHint(kEmptyBookHint);
    // One width for every book: a line too long for the list ends in an ellipsis and shows
    // whole as its tool tip, rather than the window growing with it and shrinking again.
    entryList->KeepWidth();
    statusLine = new TStatic(this, IDC_STATUSLINE, kStatusLength);
    addButton = new TButton(this, CM_ADD);
    deleteButton = new TButton(this, CM_DELETE);
    statisticsButton = new TButton(this, CM_STATISTICS);
    configureButton = new TButton(this, CM_CONFIGURE);
    editButton = new TButton(this, CM_EDIT);
    quitButton = new TButton(this, CM_QUIT);
    editTransfer.SetDefaults();
}

TBDialogMain::~TBDialogMain() = default;

const ResponseTable<TBDialogMain>& TBDialogMain::Responses()
{
    static const ResponseTable<TBDialogMain> table{
        OnCommand(CM_FILENEW, &TBDialogMain::CmFileNew),
        OnCommand(CM_FILEOPEN, &TBDialogMain::CmFileOpen),
        OnCommand(CM_FILESAVE, &TBDialogMain::CmFileSave),
        OnCommand(CM_FILESAVEAS, &TBDialogMain::CmFileSaveAs),
        OnCommand(CM_EXIT, &TBDialogMain::CmQuit),
        OnCommand(CM_HELPOVERVIEW, &TBDialogMain::CmHelp),
        OnCommand(CM_ABOUT, &TBDialogMain::CmAbout),
        OnCommand(CM_ADD, &TBDialogMain::CmAdd),
        OnCommand(CM_DELETE, &TBDialogMain::CmDelete),
        OnCommand(CM_STATISTICS, &TBDialogMain::CmStatistics),
        OnCommand(CM_CONFIGURE, &TBDialogMain::CmConfigure),
        OnCommand(CM_EDIT, &TBDialogMain::CmEdit),
        OnNotify(IDC_ENTRYLIST, LBN_DBLCLK, &TBDialogMain::CmEdit),
        OnCommand(CM_QUIT, &TBDialogMain::CmQuit),
        OnCommandEnable(CM_FILENEW, &TBDialogMain::CeFileNew),
        OnCommandEnable(CM_FILESAVE, &TBDialogMain::CeFileSave),
        OnCommandEnable(CM_FILESAVEAS, &TBDialogMain::CeFileSaveAs),
        OnCommand(CM_FILEIMPORT, &TBDialogMain::CmFileImport),
        OnCommand(CM_FILEEXPORT, &TBDialogMain::CmFileExport),
        OnCommand(CM_FILERECENT1, &TBDialogMain::CmFileRecent1),
        OnCommand(CM_FILERECENT1 + 1, &TBDialogMain::CmFileRecent2),
        OnCommand(CM_FILERECENT1 + 2, &TBDialogMain::CmFileRecent3),
        OnCommand(CM_FILERECENT4, &TBDialogMain::CmFileRecent4),
        OnCommandEnable(CM_FILERECENT1, &TBDialogMain::CeFileRecent),
        OnCommandEnable(CM_FILERECENT1 + 1, &TBDialogMain::CeFileRecent),
        OnCommandEnable(CM_FILERECENT1 + 2, &TBDialogMain::CeFileRecent),
        OnCommandEnable(CM_FILERECENT4, &TBDialogMain::CeFileRecent),
        OnTimer(&TBDialogMain::EvTimer),
    };
    return table;
}

bool TBDialogMain::Respond(const WindowEvent& event)
{
    const bool taken = Responses().Dispatch(*this, event) || TDialog::Respond(event);
    SyncBookLock();
    return taken;
}

void TBDialogMain::SetupWindow()
{
    TDialog::SetupWindow();
    if (!FileName().empty()) {
        if (openBook.LoadNamed()) {
            FillEntryList();
        } else {
            const std::string message = "Unable to open file\n" + Utf8ToCp1252Shown(FileName());
            MessageBox(message.c_str(), kErrorCaption, kErrorStyle);
        }
    }
    checkerHost = std::make_unique<MainCheckerHost>(*this, *statusLine);
    checkerHost->ServeMissedWindow(missedWindow, Book(), [this] {
        checker->ResetCheck();
        FillEntryList();
        SyncBookLock();
    });
    checkerHost->FollowStatus([this](const char* status) { ShowInTray(status); });
    checker = std::make_unique<BdyChecker>("timer.txt", *checkerHost);
    ResumeTimer();
}

void TBDialogMain::ShowInTray(const char* status)
{
    if (HostFrame() == nullptr || checker == nullptr) {
        return;
    }
    const int32_t today = checker->Now().day;
    if (today != nextEventFor) {
        nextEvent = NextEventSummary(Book(), today);
        nextEventFor = today;
    }
    const std::string tip = nextEvent.empty() ? status : nextEvent + '\n' + status;
    HostFrame()->SetTrayToolTip(tip.c_str());
}

void TBDialogMain::FillEntryList()
{
    entryList->ClearList();
    // The book's own listing order is the sorted list's order, so each line lands at the end.
    for (const ListedEntry& listed : ListEntries(Book())) {
        const int index = entryList->AddString(listed.line.c_str());
        entryList->SetItemData(index, static_cast<uint32_t>(listed.slot));
    }
    entryList->SetSelIndex(-1);
    nextEventFor = 0;
}

void TBDialogMain::CmQuit()
{
    CloseWindow(IDCANCEL);
}

void TBDialogMain::CmHelp()
{
    WinHelp(this, "datelark.hlp", HELP_CONTEXT, kHelpMainContext);
}
