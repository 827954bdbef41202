// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TBDialogEdit.h"

#include "calendar/DateFields.h"
#include "calendar/DateStamp.h"
#include "dialogs/DecimalText.h"
#include "dialogs/MessageStyles.h"
#include "framework/WinHelp.h"
#include "framework/WinTypes.h"
#include "resources/ResourceIds.h"
#include "text/Catalogue.h"

#include <cstdio>
#include <utility>

namespace {

constexpr int kLabelLength = 50;
constexpr int kNameLength = 20;
constexpr int kDayLength = 3;
constexpr int kMonthLength = 19; // "September" and 10
constexpr int kYearLength = 6;
constexpr int kNotesLength = 256;
constexpr size_t kBufferSize = 256;

constexpr int kLowestYear = -4000;
constexpr int kHighestYear = 4000;

constexpr unsigned long kHelpContext = 259;
constexpr const char* kValidationCaption = Catalogue::Mark("Datelark - Validation Error");

// Label texts in the string table.
constexpr int kPersonName = 1301;
constexpr int kPersonFirst = 1302;
constexpr int kPersonLast = 1303;
constexpr int kAnniversaryName = 1304;
constexpr int kAnniversaryFirst = 1305;
constexpr int kAnniversaryLast = 1306;
constexpr int kPersonDate = 1307;
constexpr int kAnniversaryDate = 1308;

} // namespace

// The creation order is the order of transfer, which is the order of the record's fields.
TBDialogEdit::TBDialogEdit(TWindow* parent, int resourceId, TEditTransferBuffer* transfer)
    : TDialog(parent, resourceId)
{
    m_nameHeading = new TStatic(this, IDC_NAMEHEADING, kLabelLength);
    m_firstLabel = new TStatic(this, IDC_FIRSTLABEL, kLabelLength);
    m_lastLabel = new TStatic(this, IDC_LASTLABEL, kLabelLength);
    auto* firstName = new TEdit(this, IDC_FIRSTNAME, kNameLength);
    auto* lastName = new TEdit(this, IDC_LASTNAME, kNameLength);
    m_dateHeading = new TStatic(this, IDC_DATEHEADING, kLabelLength);
    m_day = new TEdit(this, IDC_DAY, kDayLength);
    m_month = new TComboBox(this, IDC_MONTH, kMonthLength);
    m_year = new TEdit(this, IDC_YEAR, kYearLength);
    m_sexLabel = new TStatic(this, IDC_SEXLABEL, kLabelLength);
    m_female = new TRadioButton(this, IDC_FEMALE);
    m_male = new TRadioButton(this, IDC_MALE);
    m_current = new TRadioButton(this, IDC_CURRENT);
    m_historical = new TRadioButton(this, IDC_HISTORICAL);
    m_anniversary = new TRadioButton(this, IDC_ANNIVERSARY);
    auto* notes = new TEdit(this, IDC_NOTES, kNotesLength);

    if (transfer != nullptr) {
        firstName->Bind(transfer->firstName);
        lastName->Bind(transfer->lastName);
        m_day->Bind(transfer->dayText);
        m_month->Bind(transfer->monthList);
        m_year->Bind(transfer->yearText);
        m_female->Bind(transfer->female);
        m_male->Bind(transfer->male);
        m_current->Bind(transfer->isCurrent);
        m_historical->Bind(transfer->isHistorical);
        m_anniversary->Bind(transfer->isAnniversary);
        notes->Bind(transfer->notes);
    }
}

TBDialogEdit::~TBDialogEdit() = default;

const ResponseTable<TBDialogEdit>& TBDialogEdit::Responses()
{
    static const ResponseTable<TBDialogEdit> table{
        OnNotify(IDC_CURRENT, BN_CLICKED, &TBDialogEdit::ShowPersonLabels),
        OnNotify(IDC_HISTORICAL, BN_CLICKED, &TBDialogEdit::ShowPersonLabels),
        OnNotify(IDC_ANNIVERSARY, BN_CLICKED, &TBDialogEdit::ShowAnniversaryLabels),
        OnNotify(IDC_EDITHELP, BN_CLICKED, &TBDialogEdit::CmHelp),
    };
    return table;
}

bool TBDialogEdit::Respond(const WindowEvent& event)
{
    return Responses().Dispatch(*this, event) || TDialog::Respond(event);
}

void TBDialogEdit::SetupWindow()
{
    TDialog::SetupWindow();
    if (m_anniversary->GetCheck() == BF_CHECKED) {
        ShowAnniversaryLabels();
    }
}

bool TBDialogEdit::CanClose()
{
    char text[kBufferSize];
    DateFields date;
    m_year->GetWindowText(text, sizeof text);
    date.year = DecimalValue(text);
    date.month = m_month->GetSelIndex() + 1;
    m_day->GetWindowText(text, sizeof text);
    date.day = DecimalValue(text);

    bool valid = true;
    char message[kBufferSize];
    // Both checks run, so a year out of range is reported twice: its range, then the date.
    if (DateStamp::IsBadYear(date.year) != 0) {
        const std::string format =
            Catalogue::TrFormat("The year %ld is not in the allowed range of %d to %d");
        std::snprintf(message, sizeof message, format.c_str(), static_cast<long>(date.year),
                      kLowestYear, kHighestYear);
        MessageBox(message, kValidationCaption, kErrorStyle);
        valid = false;
    }
    DateStamp scratch;
    if (scratch.SetFromFields(date) != 0) {
        const std::string format = Catalogue::TrFormat("%5.4ld.%2.2ld.%2.2ld is not a valid date.");
        std::snprintf(message, sizeof message, format.c_str(), static_cast<long>(date.year),
                      static_cast<long>(date.month), static_cast<long>(date.day));
        MessageBox(message, kValidationCaption, kErrorStyle);
        valid = false;
    }
    return valid;
}

void TBDialogEdit::ShowPersonLabels()
{
    ShowLabels(kPersonName, kPersonFirst, kPersonLast, kPersonDate, true);
}

void TBDialogEdit::ShowAnniversaryLabels()
{
    ShowLabels(kAnniversaryName, kAnniversaryFirst, kAnniversaryLast, kAnniversaryDate, false);
}

// Greying the sex controls leaves their marks alone: an anniversary keeps whatever sex words it
// had, and they travel back into the record like any other.
void TBDialogEdit::ShowLabels(int nameId, int firstId, int lastId, int dateId, bool sexApplies)
{
    const std::pair<TStatic*, int> labels[] = {
        {m_nameHeading, nameId},
        {m_firstLabel, firstId},
        {m_lastLabel, lastId},
        {m_dateHeading, dateId},
    };
    for (const auto& [label, stringId] : labels) {
        char text[kBufferSize];
        LoadString(stringId, text, sizeof text);
        label->SetText(text);
    }
    m_sexLabel->EnableWindow(sexApplies);
    m_female->EnableWindow(sexApplies);
    m_male->EnableWindow(sexApplies);
}

void TBDialogEdit::CmHelp()
{
    WinHelp(this, "datelark.hlp", HELP_CONTEXT, kHelpContext);
}
