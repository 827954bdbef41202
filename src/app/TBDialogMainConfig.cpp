// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TBDialogMain.h"

#include "dialogs/ConfConversions.h"
#include "dialogs/TBDialogConf.h"
#include "framework/WinTypes.h"
#include "resources/ResourceIds.h"

void TBDialogMain::CmConfigure()
{
    CatchUpWithDocument();
    BookSettings settings;
    Book().GetSettings(settings);
    FillConfTransfer(settings, confTransfer);
    RunConfigDialog();
}

void TBDialogMain::RunConfigDialog()
{
    TBDialogConf dialog(this, IDD_CONF, &confTransfer);
    if (dialog.Execute() != IDOK) {
        return;
    }
    Book().SetSettings(SettingsFromConfTransfer(confTransfer));
    // New settings take effect at once: the first tick after today's check time runs the
    // pass again, even when it has run already.
    checker->ResetCheck();
}
