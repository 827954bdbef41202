// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/ResponseTable.h"
#include "framework/TButton.h"
#include "framework/TDialog.h"
#include "framework/TEdit.h"
#include "framework/TStatic.h"

#include <functional>
#include <optional>
#include <string>

// What the Accounts window edits, as its fields hold it (Windows-1252).
struct AccountFields
{
    std::string caldavUrl;
    std::string carddavUrl;
    std::string user;
    std::string password; // empty: keep the one kept before, or none
};

// The servers the open book is kept in step with: the calendar it is published to after each
// save, the address book its new people come from at each daily check, the user, and a password
// for the keyring. The caller decides what the fields mean: test starts Test Connection and
// gives what to ask until the answer is there, check answers OK with what is wrong (empty:
// nothing, and the dialog ends). The dialog goes on answering while the servers are asked.
class TBDialogAccounts : public TDialog
{
public:
    using Answer = std::function<std::string(const AccountFields&)>;
    // The answer once it is there, the text to show.
    using Pending = std::function<std::optional<std::string>()>;
    using Test = std::function<Pending(const AccountFields&)>;

    // about says what each setting does, under the fields, until a test answers. forget
    // removes the password kept for the fields' servers and user and says how that went.
    TBDialogAccounts(TWindow* parent, AccountFields& fields, std::string about, Test test,
                     Answer check, Answer forget);
    ~TBDialogAccounts() override;

    void SetupWindow() override;
    bool CanClose() override;
    bool Respond(const WindowEvent& event) override;

    void CmTest();
    void CmForget();
    void CmHelp();
    // While a test runs, its answer is looked for at each tick of the dialog's own timer.
    void EvTimer(unsigned timerId);

private:
    static const ResponseTable<TBDialogAccounts>& Responses();
    AccountFields Read() const;

    AccountFields& m_fields;
    std::string m_about;
    Test m_test;
    Answer m_check;
    Answer m_forget;
    Pending m_pending;
    TEdit* m_caldav;
    TEdit* m_carddav;
    TEdit* m_user;
    TEdit* m_password;
    TStatic* m_info;
    TButton* m_testButton;
};
