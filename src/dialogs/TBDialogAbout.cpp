// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TBDialogAbout.h"

#include "resources/ResourceIds.h"
#include "text/Catalogue.h"

#include <cstdio>

namespace {

constexpr int kTextLength = 256;
constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 0;

constexpr const char* kMaker = Catalogue::Mark("Made by the Datelark developers");
constexpr const char* kContact =
    Catalogue::Mark("We would like to hear what you think of Datelark: "
                    "your comments and suggestions are always "
                    "welcome.\n\nWrite to us at\n%1");
constexpr const char* kAddress = "datelark@example.org";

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
    const std::string format =
        Catalogue::TrFormat("Datelark - Version %d.%d - for Windows/16\n\n%s");
    std::snprintf(version, sizeof version, format.c_str(), kVersionMajor, kVersionMinor,
                  Catalogue::Tr(kMaker).c_str());
    m_version->SetText(version);
    m_contact->SetText(Catalogue::TrWith(kContact, {kAddress}).c_str());
}
