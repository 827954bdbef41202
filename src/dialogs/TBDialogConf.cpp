// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TBDialogConf.h"

#include "framework/WinHelp.h"
#include "framework/WinTypes.h"
#include "resources/ResourceIds.h"

namespace {

constexpr int kNumberLength = static_cast<int>(kConfNumberSize);
constexpr int kSourceLength = static_cast<int>(kConfSourceSize);
constexpr unsigned long kHelpContext = 258;

} // namespace

// The creation order is the order of transfer, which is the order of the record's fields.
TBDialogConf::TBDialogConf(TWindow* parent, int resourceId, TConfTransferBuffer* transfer)
    : TDialog(parent, resourceId)
{
    m_notifyCurrent = new TCheckBox(this, IDC_NOTIFYCURRENT);
    m_notifyHistorical = new TCheckBox(this, IDC_NOTIFYHISTORICAL);
    m_notifyAnniversary = new TCheckBox(this, IDC_NOTIFYANNIVERSARY);
    m_daysAhead = new TEdit(this, IDC_DAYSAHEAD, kNumberLength);
    m_checkHour = new TEdit(this, IDC_CHECKHOUR, kNumberLength);
    m_checkMinute = new TEdit(this, IDC_CHECKMINUTE, kNumberLength);
    for (int day = 0; day < 7; ++day) {
        m_notifyOnDay[day] = new TCheckBox(this, IDC_SUNDAYS - day); // 326 Sundays .. 320
    }
    for (int age = 0; age < 11; ++age) {
        m_femaleLife[age] = new TEdit(this, IDC_FEMALELIFE + age, kNumberLength);
    }
    for (int age = 0; age < 11; ++age) {
        m_maleLife[age] = new TEdit(this, IDC_MALELIFE + age, kNumberLength);
    }
    m_lifeSource = new TEdit(this, IDC_LIFESOURCE, kSourceLength);

    if (transfer != nullptr) {
        m_notifyCurrent->Bind(transfer->notifyCurrent);
        m_notifyHistorical->Bind(transfer->notifyHistorical);
        m_notifyAnniversary->Bind(transfer->notifyAnniversary);
        m_daysAhead->Bind(transfer->daysAhead);
        m_checkHour->Bind(transfer->checkHour);
        m_checkMinute->Bind(transfer->checkMinute);
        for (int day = 0; day < 7; ++day) {
            m_notifyOnDay[day]->Bind(transfer->notifyOnDay[day]);
        }
        for (int age = 0; age < 11; ++age) {
            m_femaleLife[age]->Bind(transfer->femaleLife[age]);
            m_maleLife[age]->Bind(transfer->maleLife[age]);
        }
        m_lifeSource->Bind(transfer->lifeSource);
    }
}

TBDialogConf::~TBDialogConf() = default;

const ResponseTable<TBDialogConf>& TBDialogConf::Responses()
{
    static const ResponseTable<TBDialogConf> table{
        OnNotify(IDC_CONFHELP, BN_CLICKED, &TBDialogConf::CmHelp),
    };
    return table;
}

bool TBDialogConf::Respond(const WindowEvent& event)
{
    return Responses().Dispatch(*this, event) || TDialog::Respond(event);
}

void TBDialogConf::SetupWindow()
{
    TDialog::SetupWindow();
}

bool TBDialogConf::CanClose()
{
    return true;
}

void TBDialogConf::CmHelp()
{
    WinHelp(this, "datelark.hlp", HELP_CONTEXT, kHelpContext);
}
