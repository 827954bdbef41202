// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/BdayEntry.h"
#include "book/BookSettings.h"
#include "framework/ResponseTable.h"
#include "framework/TDialog.h"
#include "framework/TEdit.h"

// The statistics of one entry, under the caller's caption, with its yearly notes to update.
// It works on the caller's copies: it reads the settings and the entry, and writes only the
// entry's notes, and only on OK.
class TBDialogStat : public TDialog
{
public:
    TBDialogStat(TWindow* parent, const char* caption, BookSettings* settings, BdayEntry* entry,
                 int resourceId);
    ~TBDialogStat() override;

    // The texts are those of the moment the dialog is set up; they do not follow the clock.
    void SetupWindow() override;
    // Copies the notes into the entry; OK always closes.
    bool CanClose() override;
    bool Respond(const WindowEvent& event) override;

    void CmHelp();

private:
    static const ResponseTable<TBDialogStat>& Responses();

    char caption[100]; // at most 99 characters of the caller's
    BookSettings* settings;
    BdayEntry* entry;
    TEdit* m_notes;
};
