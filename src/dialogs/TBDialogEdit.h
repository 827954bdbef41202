// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/TEditTransferBuffer.h"
#include "framework/ResponseTable.h"
#include "framework/TComboBox.h"
#include "framework/TDialog.h"
#include "framework/TEdit.h"
#include "framework/TRadioButton.h"
#include "framework/TStatic.h"

// The entry editor: names, date, sex, kind and notes of one entry, exchanged with the caller's
// transfer record. OK is refused until the date is one the calendar holds.
class TBDialogEdit : public TDialog
{
public:
    TBDialogEdit(TWindow* parent, int resourceId, TEditTransferBuffer* transfer);
    ~TBDialogEdit() override;

    void SetupWindow() override;
    // The date check: a message for a year out of range, then one for a date that does not
    // exist; true only when neither was shown.
    bool CanClose() override;
    bool Respond(const WindowEvent& event) override;

    void ShowPersonLabels();
    void ShowAnniversaryLabels();
    void CmHelp();

private:
    static const ResponseTable<TBDialogEdit>& Responses();
    void ShowLabels(int nameId, int firstId, int lastId, int dateId, bool sexApplies);

    TStatic* m_nameHeading;
    TStatic* m_firstLabel;
    TStatic* m_lastLabel;
    TStatic* m_dateHeading;
    TEdit* m_day;
    TComboBox* m_month;
    TEdit* m_year;
    TStatic* m_sexLabel;
    TRadioButton* m_female;
    TRadioButton* m_male;
    TRadioButton* m_current;
    TRadioButton* m_historical;
    TRadioButton* m_anniversary;
};
