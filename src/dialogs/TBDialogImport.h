// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/TDialog.h"
#include "framework/TListBox.h"
#include "framework/TStatic.h"

#include <string>
#include <vector>

// What an import of contacts did, card by card: a summary line above a list of what was added
// and what was skipped, and why. The summary is Windows-1252; the lines are UTF-8, as they name
// people the way their cards do.
class TBDialogImport : public TDialog
{
public:
    TBDialogImport(TWindow* parent, std::string summary, std::vector<std::string> lines);
    ~TBDialogImport() override;

    void SetupWindow() override;

private:
    std::string m_summary;
    std::vector<std::string> m_lines;
    TStatic* m_summaryText;
    TListBox* m_list;
};
