// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TBDialogMain.h"

#include "dialogs/TBDialogAbout.h"
#include "resources/ResourceIds.h"

void TBDialogMain::CmAbout()
{
    TBDialogAbout dialog(this, "About Datelark", IDD_ABOUT);
    dialog.Execute();
}
