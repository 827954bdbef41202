// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TBDialogAccounts.h"

#include "dialogs/MessageStyles.h"
#include "framework/WinHelp.h"
#include "framework/WinTypes.h"
#include "resources/ResourceIds.h"
#include "text/Catalogue.h"

#include <utility>

namespace {

constexpr int kUrlLength = 1024;
constexpr int kUserLength = 256;
constexpr int kInfoLength = 1024;
constexpr unsigned long kHelpContext = 261;
constexpr unsigned kTestTimer = 1;
constexpr unsigned kTestPollMs = 100;

} // namespace

TBDialogAccounts::TBDialogAccounts(TWindow* parent, AccountFields& fields, std::string about,
                                   Test test, Answer check, Answer forget)
    : TDialog(parent, IDD_ACCOUNTS), m_fields(fields), m_about(std::move(about)),
      m_test(std::move(test)), m_check(std::move(check)), m_forget(std::move(forget))
{
    m_caldav = new TEdit(this, IDC_ACCCALDAV, kUrlLength);
    m_carddav = new TEdit(this, IDC_ACCCARDDAV, kUrlLength);
    m_user = new TEdit(this, IDC_ACCUSER, kUserLength);
    m_password = new TEdit(this, IDC_ACCPASSWORD, kUserLength);
    m_info = new TStatic(this, IDC_ACCINFO, kInfoLength);
    m_testButton = new TButton(this, IDC_ACCTEST);
}

TBDialogAccounts::~TBDialogAccounts() = default;

const ResponseTable<TBDialogAccounts>& TBDialogAccounts::Responses()
{
    static const ResponseTable<TBDialogAccounts> table{
        OnNotify(IDC_ACCTEST, BN_CLICKED, &TBDialogAccounts::CmTest),
        OnNotify(IDC_ACCHELP, BN_CLICKED, &TBDialogAccounts::CmHelp),
        OnNotify(IDC_ACCFORGET, BN_CLICKED, &TBDialogAccounts::CmForget),
        OnTimer(&TBDialogAccounts::EvTimer),
    };
    return table;
}

bool TBDialogAccounts::Respond(const WindowEvent& event)
{
    return Responses().Dispatch(*this, event) || TDialog::Respond(event);
}

void TBDialogAccounts::SetupWindow()
{
    TDialog::SetupWindow();
    m_caldav->SetWindowText(m_fields.caldavUrl.c_str());
    m_carddav->SetWindowText(m_fields.carddavUrl.c_str());
    m_user->SetWindowText(m_fields.user.c_str());
    m_password->SetWindowText("");
    m_info->SetText(m_about.c_str());
}

AccountFields TBDialogAccounts::Read() const
{
    return {m_caldav->GetWindowText(), m_carddav->GetWindowText(), m_user->GetWindowText(),
            m_password->GetWindowText()};
}

void TBDialogAccounts::CmTest()
{
    if (m_pending) {
        return;
    }
    m_pending = m_test(Read());
    m_info->SetText(Catalogue::Tr("Asking the servers...").c_str());
    m_testButton->EnableWindow(false);
    if (SetTimer(kTestTimer, kTestPollMs) == 0) {
        m_pending = nullptr;
        m_info->SetText(Catalogue::Tr("Could not set timer!").c_str());
        m_testButton->EnableWindow(true);
    }
}

void TBDialogAccounts::CmForget()
{
    m_info->SetText(m_forget(Read()).c_str());
}

void TBDialogAccounts::EvTimer(unsigned timerId)
{
    if (timerId != kTestTimer || !m_pending) {
        return;
    }
    const std::optional<std::string> answer = m_pending();
    if (!answer) {
        return;
    }
    KillTimer(kTestTimer);
    m_pending = nullptr;
    m_info->SetText(answer->c_str());
    m_testButton->EnableWindow(true);
}

bool TBDialogAccounts::CanClose()
{
    const AccountFields fields = Read();
    const std::string problem = m_check(fields);
    if (!problem.empty()) {
        MessageBox(problem.c_str(), kErrorCaption, kErrorStyle);
        return false;
    }
    m_fields = fields;
    return true;
}

void TBDialogAccounts::CmHelp()
{
    WinHelp(this, "datelark.hlp", HELP_CONTEXT, kHelpContext);
}
