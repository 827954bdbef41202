// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TMyApp.h"

#include "app/Globals.h"
#include "app/RecentBooks.h"
#include "app/TBDialogMain.h"
#include "calendar/Clock.h"
#include "calendar/DateStamp.h"
#include "desktop/DesktopIntegration.h"
#include "framework/TFrameWindow.h"
#include "framework/WinTypes.h"
#include "reminder/UserState.h"
#include "resources/ResourceIds.h"

#include <cstdio>

std::string startFileName;
char bwccFlag = 0;
bool desktopStart = false;

namespace {

std::string DesktopLastCheckFile()
{
    DateStamp today;
    today.SetFromSeconds(LocalNow().localSeconds);
    std::string reason;
    const std::string file = PrepareUserLastCheckFile(today.day, reason);
    if (file.empty()) {
        std::fprintf(stderr, "%s: %s; the day of the last check stays in the working folder\n",
                     theApp->Name().c_str(), reason.c_str());
        return kLastCheckFileName;
    }
    return file;
}

} // namespace
TMyApp* theApp = nullptr;

void TMyApp::InitMainWindow()
{
    // The windows' icons from the icon theme, and the tray.
    desktop::InstallDesktopIntegration();
    const bool recent = desktopStart && startFileName.empty();
    if (recent) {
        startFileName = RecentBooks::LatestExisting();
    }
    auto* client = new TBDialogMain(nullptr, IDD_MAIN, startFileName);
    if (desktopStart) {
        client->KeepLastCheckIn(DesktopLastCheckFile());
    }
    client->ForgetRecentBookThatFails(recent);
    auto* frame = new TFrameWindow(nullptr, "Datelark", client, true);
    frame->AssignMenu(IDM_MAIN);
    frame->SetIcon(IDI_PROGRAM);
    // A reminder left running lives in the tray, and its tooltip counts down as the status line.
    frame->UseTrayIcon(CM_ABOUT);
    frame->Attr.Style &= ~(WS_MAXIMIZEBOX | WS_THICKFRAME);
    EnableCtl3d(true);
    // Only an upper-case Y asks for the custom-control message boxes; "y" keeps the system's.
    if (bwccFlag == 'Y') {
        EnableBWCC(true, 0);
    }
    SetMainWindow(frame);
}
