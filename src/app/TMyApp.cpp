// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TMyApp.h"

#include "app/Globals.h"
#include "app/TBDialogMain.h"
#include "desktop/DesktopIntegration.h"
#include "framework/TFrameWindow.h"
#include "framework/WinTypes.h"
#include "resources/ResourceIds.h"

std::string startFileName;
char bwccFlag = 0;
TMyApp* theApp = nullptr;

void TMyApp::InitMainWindow()
{
    // The windows' icons from the icon theme, and the tray.
    InstallDesktopIntegration();
    auto* client = new TBDialogMain(nullptr, IDD_MAIN, startFileName);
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
