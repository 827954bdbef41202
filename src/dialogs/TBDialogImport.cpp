// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TBDialogImport.h"

#include "resources/ResourceIds.h"

#include <utility>

namespace {

constexpr int kSummaryLength = 256;

} // namespace

TBDialogImport::TBDialogImport(TWindow* parent, std::string summary, std::vector<std::string> lines)
    : TDialog(parent, IDD_IMPORT), m_summary(std::move(summary)), m_lines(std::move(lines))
{
    m_summaryText = new TStatic(this, IDC_IMPORTSUMMARY, kSummaryLength);
    m_list = new TListBox(this, IDC_IMPORTLIST);
}

TBDialogImport::~TBDialogImport() = default;

void TBDialogImport::SetupWindow()
{
    TDialog::SetupWindow();
    m_summaryText->SetText(m_summary.c_str());
    for (const std::string& line : m_lines) {
        m_list->AddUtf8String(line);
    }
}
