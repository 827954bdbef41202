// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TBDialogMain.h"

#include "dialogs/TBDialogAbout.h"
#include "resources/ResourceIds.h"
#include "text/Catalogue.h"

void TBDialogMain::CmAbout()
{
    TBDialogAbout dialog(this, Catalogue::Mark("About Datelark"), IDD_ABOUT);
    dialog.Execute();
}
