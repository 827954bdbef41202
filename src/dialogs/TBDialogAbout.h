// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/TDialog.h"
#include "framework/TStatic.h"

#include <string>

// The About box: the program's icon, its version and how to reach its makers.
class TBDialogAbout : public TDialog
{
public:
    TBDialogAbout(TWindow* parent, const char* caption, int resourceId);
    ~TBDialogAbout() override;

    // Puts the caller's caption, the version text and the contact text in place.
    void SetupWindow() override;

private:
    std::string m_caption;
    TStatic* m_version;
    TStatic* m_contact;
};
