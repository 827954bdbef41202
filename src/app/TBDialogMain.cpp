// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TBDialogMain.h"

#include "app/MainCommands.h"
#include "app/RecentBooks.h"
#include "book/EntryList.h"
#include "dialogs/MessageStyles.h"
#include "framework/TFrameWindow.h"
#include "framework/WinHelp.h"
#include "framework/WinTypes.h"
#include "reminder/EventNotice.h"
#include "resources/ResourceIds.h"
#include "text/Catalogue.h"
#include "text/Cp1252.h"

#include <utility>
#include <vector>

namespace {

constexpr int kStatusLength = 81;
constexpr unsigned long kHelpMainContext = 256;
constexpr const char* kEmptyBookHint =
    Catalogue::Mark("No entries yet. Press Add to enter a birthday or an anniversary; from then "
                    "on the daily check tells you when one comes near.");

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
    entryList->SetEmptyHint(Catalogue::Tr(kEmptyBookHint));
    // One width for every book: a line too long for the list ends in an ellipsis and shows
    // whole as its tool tip, rather than the window growing with it and shrinking again.
    entryList->KeepWidth();
    statusLine = new TStatic(this, IDC_STATUSLINE, kStatusLength);
    // "Reloaded: ..." and "Calendar written: ..." are spoken as they come; the countdown is not.
    statusLine->SpeakNotices();
    addButton = new TButton(this, CM_ADD);
    deleteButton = new TButton(this, CM_DELETE);
    statisticsButton = new TButton(this, CM_STATISTICS);
    configureButton = new TButton(this, CM_CONFIGURE);
    editButton = new TButton(this, CM_EDIT);
    quitButton = new TButton(this, CM_QUIT);
    editTransfer.SetDefaults();
    bookAccounts = std::make_unique<BookAccounts>(AccountSettings::ForUser());
}

TBDialogMain::~TBDialogMain() = default;

const ResponseTable<TBDialogMain>& TBDialogMain::Responses()
{
    static const ResponseTable<TBDialogMain> table = [] {
        std::vector<ResponseTable<TBDialogMain>::Entry> entries;
        for (const MainCommand& command : MainCommands()) {
            entries.push_back(OnCommand(command.id, command.handler));
            if (command.enabler != nullptr) {
                entries.push_back(OnCommandEnable(command.id, command.enabler));
            }
        }
        entries.push_back(OnNotify(IDC_ENTRYLIST, LBN_DBLCLK, &TBDialogMain::CmEdit));
        entries.push_back(OnTimer(&TBDialogMain::EvTimer));
        return ResponseTable<TBDialogMain>(std::move(entries));
    }();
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
            if (m_startFromRecent) {
                RecentBooks::Remove(FileName());
            }
            const std::string message =
                Catalogue::TrWith("Unable to open file\n%1", {Utf8ToCp1252Shown(FileName())});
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
    checker = std::make_unique<BdyChecker>(m_lastCheckFile, *checkerHost);
    checker->RemindOnTheDay(RemindOnDaySetting());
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
        startsAtLogin = StartsAtLogin();
    }
    std::string tip = nextEvent.empty() ? status : nextEvent + '\n' + status;
    if (startsAtLogin) {
        tip += '\n' + Catalogue::Tr("Starts at login");
    }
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
