// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/TConfTransferBuffer.h"
#include "framework/ResponseTable.h"
#include "framework/TCheckBox.h"
#include "framework/TDialog.h"
#include "framework/TEdit.h"

// The configuration dialog: which kinds are announced, how many days ahead, the time of the
// daily check, the weekdays a notification may open on, and the two life tables with their
// source, all exchanged with the caller's transfer record. Any text is accepted.
class TBDialogConf : public TDialog
{
public:
    TBDialogConf(TWindow* parent, int resourceId, TConfTransferBuffer* transfer);
    ~TBDialogConf() override;

    void SetupWindow() override;
    // Nothing is checked: OK always closes and takes the texts as typed.
    bool CanClose() override;
    bool Respond(const WindowEvent& event) override;

    void CmHelp();

private:
    static const ResponseTable<TBDialogConf>& Responses();

    TCheckBox* m_notifyCurrent;
    TCheckBox* m_notifyHistorical;
    TCheckBox* m_notifyAnniversary;
    TEdit* m_daysAhead;
    TEdit* m_checkHour;
    TEdit* m_checkMinute;
    TCheckBox* m_notifyOnDay[7]; // Sunday first
    TEdit* m_femaleLife[11];
    TEdit* m_maleLife[11];
    TEdit* m_lifeSource;
};
