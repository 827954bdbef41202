// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TBDialogStat.h"

#include "book/StatisticsTexts.h"
#include "calendar/Clock.h"
#include "calendar/DateStamp.h"
#include "dialogs/MessageStyles.h"
#include "framework/TGroupBox.h"
#include "framework/TStatic.h"
#include "framework/WinHelp.h"
#include "framework/WinTypes.h"
#include "resources/ResourceIds.h"
#include "text/Catalogue.h"
#include "text/Cp1252.h"

#include <string>

namespace {

constexpr int kTextLength = 256;
constexpr unsigned long kHelpContext = 260;

// The control that shows each text: a static, or a group box whose caption it is.
struct TextControl
{
    std::string StatisticsTexts::*text;
    int id;
    bool groupCaption = false;
};
constexpr TextControl kTextControls[] = {
    {&StatisticsTexts::info, IDC_INFOTEXT},
    {&StatisticsTexts::today, IDC_TODAYTEXT},
    {&StatisticsTexts::nextCaption, IDC_NEXTGROUP, true},
    {&StatisticsTexts::next, IDC_NEXTTEXT},
};

} // namespace

TBDialogStat::TBDialogStat(TWindow* parent, const char* captionText, BookSettings* settingsCopy,
                           BdayEntry* entryCopy, int resourceId)
    : TDialog(parent, resourceId), settings(settingsCopy), entry(entryCopy)
{
    SetFieldText(caption, captionText == nullptr ? "" : captionText);
    for (const TextControl& control : kTextControls) {
        if (control.groupCaption) {
            new TGroupBox(this, control.id);
        } else {
            new TStatic(this, control.id, kTextLength);
        }
    }
    m_notes = new TEdit(this, IDC_NOTES, kTextLength);
}

TBDialogStat::~TBDialogStat() = default;

const ResponseTable<TBDialogStat>& TBDialogStat::Responses()
{
    static const ResponseTable<TBDialogStat> table{
        OnNotify(IDC_STATHELP, BN_CLICKED, &TBDialogStat::CmHelp),
    };
    return table;
}

bool TBDialogStat::Respond(const WindowEvent& event)
{
    return Responses().Dispatch(*this, event) || TDialog::Respond(event);
}

void TBDialogStat::SetupWindow()
{
    TDialog::SetupWindow();
    SetWindowText(caption);
    m_notes->SetWindowText(std::string(FieldText(entry->notes)).c_str());

    DateStamp now;
    now.SetNow();
    const StatisticsTexts texts =
        ComputeStatisticsTexts(*entry, *settings, now, CurrentLocalYear());
    if (texts.impossible) {
        // The template's placeholder texts stay; the notes can still be edited and kept.
        MessageBox(Catalogue::Mark("Impossible Entry Type"), kErrorCaption, kErrorStyle);
        return;
    }
    for (const TextControl& control : kTextControls) {
        ChildWithId(control.id)->SetWindowText((texts.*control.text).c_str());
    }
}

bool TBDialogStat::CanClose()
{
    SetFieldText(entry->notes, m_notes->GetWindowText());
    return true;
}

void TBDialogStat::CmHelp()
{
    WinHelp(this, "datelark.hlp", HELP_CONTEXT, kHelpContext);
}
