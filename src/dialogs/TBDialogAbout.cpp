// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TBDialogAbout.h"

#include "resources/ResourceIds.h"

#include <cstdio>

namespace {

constexpr int kTextLength = 256;
constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 0;

constexpr const char* kMaker = "Made by the Datelark developers";
constexpr const char* kContact = "We would like to hear what you think of Datelark: your "
                                 "comments and suggestions are always welcome.\n\n"
                                 "Write to us at\n"
                                 "datelark@example.org";

} // namespace

TBDialogAbout::TBDialogAbout(TWindow* parent, const char* caption, int resourceId)
    : TDialog(parent, resourceId), m_caption(caption == nullptr ? "" : caption)
{
    m_version = new TStatic(this, IDC_VERSIONTEXT, kTextLength);
    m_contact = new TStatic(this, IDC_CONTACTTEXT, kTextLength);
}

TBDialogAbout::~TBDialogAbout() = default;

void TBDialogAbout::SetupWindow()
{
    TDialog::SetupWindow();
    SetWindowText(m_caption.c_str());
    char version[kTextLength];
    std::snprintf(version, sizeof version, "Datelark - Version %d.%d - for Windows/16\n\n%s",
                  kVersionMajor, kVersionMinor, kMaker);
    m_version->SetText(version);
    m_contact->SetText(kContact);
}
