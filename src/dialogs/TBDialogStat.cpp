#include "dialogs/TBDialogStat.h"

#include "book/StatisticsTexts.h"
#include "calendar/Clock.h"
#include "calendar/DateStamp.h"
#include "framework/WinHelp.h"
#include "framework/WinTypes.h"
#include "resources/ResourceIds.h"
#include "text/Cp1252.h"

#include <string>

namespace {

constexpr int kTextLength = 256;
constexpr unsigned long kHelpContext = 260;

} // namespace

TBDialogStat::TBDialogStat(TWindow* parent, const char* captionText, BookSettings* settingsCopy,
                           BdayEntry* entryCopy, int resourceId)
    : TDialog(parent, resourceId), settings(settingsCopy), entry(entryCopy)
{
    SetFieldText(caption, captionText == nullptr ? "" : captionText);
    m_infoText = new TStatic(this, IDC_INFOTEXT, kTextLength);
    m_todayText = new TStatic(this, IDC_TODAYTEXT, kTextLength);
    m_nextText = new TStatic(this, IDC_NEXTTEXT, kTextLength);
    m_nextGroup = new TGroupBox(this, IDC_NEXTGROUP);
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
        MessageBox("Impossible Entry Type", "Datelark - Error", MB_ICONEXCLAMATION | MB_OK);
        return;
    }
    m_infoText->SetText(texts.info.c_str());
    m_todayText->SetText(texts.today.c_str());
    m_nextGroup->SetWindowText(texts.nextCaption.c_str());
    m_nextText->SetText(texts.next.c_str());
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
