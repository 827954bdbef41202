// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TBDialogMain.h"

#include "book/BdayEntry.h"
#include "book/BookSettings.h"
#include "book/EntryDate.h"
#include "book/StatisticsTexts.h"
#include "calendar/DateFields.h"
#include "dialogs/DecimalText.h"
#include "dialogs/MessageStyles.h"
#include "dialogs/TBDialogEdit.h"
#include "dialogs/TBDialogStat.h"
#include "framework/WinTypes.h"
#include "resources/ResourceIds.h"
#include "text/Catalogue.h"
#include "text/Cp1252.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

std::string Padded(const char* format, int32_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, static_cast<long>(value));
    return text;
}

int32_t NumberIn(std::string_view field)
{
    return DecimalValue(std::string(field).c_str());
}

// The names, the kind and sex flags and the notes, which the editor holds as the entry does
// in both directions; only the date goes through texts.
template <typename From, typename To> void CopyPlainFields(const From& from, To& to)
{
    SetFieldText(to.firstName, FieldText(from.firstName));
    SetFieldText(to.lastName, FieldText(from.lastName));
    to.female = from.female;
    to.male = from.male;
    to.isCurrent = from.isCurrent;
    to.isHistorical = from.isHistorical;
    to.isAnniversary = from.isAnniversary;
    SetFieldText(to.notes, FieldText(from.notes));
}

// The editor shows the day in two digits and the year in four, after its sign: 5 is 05, 812 is
// 0812 and -44 is -0044. The month list keeps its names; only its selection follows the entry.
void FillTransfer(const BdayEntry& entry, TEditTransferBuffer& record)
{
    CopyPlainFields(entry, record);
    SetFieldText(record.dayText, Padded("%2.2ld", entry.date.day));
    const bool monthKnown = entry.date.month >= 1 && entry.date.month <= 12;
    record.monthList.Select(monthKnown ? entry.date.month - 1 : -1);
    const bool yearKnown = DateKindOf(entry) != DateKind::Yearless;
    SetFieldText(record.yearText, yearKnown ? Padded("%4.4ld", entry.date.year) : "");
}

// A whole new entry from what the editor confirmed; the time of day is not carried, and the
// day number comes from the date, which the editor let through only when it converts. An
// empty year field, which the editor checks as year 0, leap year that it is, stores a birthday
// without a year.
BdayEntry EntryFromTransfer(const TEditTransferBuffer& record)
{
    BdayEntry entry;
    CopyPlainFields(record, entry);
    if (IsBlankText(std::string(FieldText(record.yearText)).c_str()) &&
        SetYearlessDate(entry, record.monthList.GetSelIndex() + 1,
                        NumberIn(FieldText(record.dayText)))) {
        return entry;
    }
    entry.date = DateFields{NumberIn(FieldText(record.yearText)),
                            record.monthList.GetSelIndex() + 1,
                            NumberIn(FieldText(record.dayText)),
                            0,
                            0,
                            0,
                            0};
    entry.stamp.SetFromFields(entry.date);
    return entry;
}

} // namespace

bool TBDialogMain::SelectedSlot(const char* noSelectionMessage, int16_t& slot)
{
    const int index = entryList->GetSelIndex();
    if (index < 0) {
        MessageBox(noSelectionMessage, Catalogue::Mark("Datelark"), kErrorStyle);
        return false;
    }
    slot = static_cast<int16_t>(entryList->GetItemData(index));
    return true;
}

// A new entry takes the lowest free slot, but only once the editor ends with OK.
void TBDialogMain::CmAdd()
{
    CatchUpWithDocument();
    int16_t slot = 0;
    if (Book().FindFreeSlot(slot) == 0) {
        MessageBox(Catalogue::Mark("There is no more room\nto place a new entry."), kErrorCaption,
                   kErrorStyle);
        return;
    }
    editTransfer.SetDefaults();
    RunEntryEditor(slot);
}

void TBDialogMain::CmEdit()
{
    CatchUpWithDocument();
    int16_t slot = 0;
    if (!SelectedSlot(Catalogue::Mark("You must select an entry before editing it."), slot)) {
        return;
    }
    // The list shows only used slots, so the entry is there.
    BdayEntry entry;
    int16_t at = slot;
    Book().GetEntry(EntryQuery::At, at, entry);
    FillTransfer(entry, editTransfer);
    RunEntryEditor(slot);
}

void TBDialogMain::RunEntryEditor(int16_t slot)
{
    TBDialogEdit editor(this, IDD_EDIT, &editTransfer);
    if (editor.Execute() != IDOK) {
        return;
    }
    if (Book().StoreEntry(slot, EntryFromTransfer(editTransfer)) != 0) {
        FillEntryList();
    } else {
        MessageBox(Catalogue::Mark("Could not put entry in list"), kErrorCaption, kErrorStyle);
    }
}

void TBDialogMain::CmDelete()
{
    CatchUpWithDocument();
    int16_t slot = 0;
    if (!SelectedSlot(Catalogue::Mark("You must select an entry before deleting it."), slot)) {
        return;
    }
    if (MessageBox(Catalogue::Mark("Are you sure you want to delete this entry?"),
                   Catalogue::Mark("Datelark - Delete"), MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    Book().ClearSlot(slot);
    FillEntryList();
}

// The dialog works on copies; the entry goes back whole, so whatever an announcement stored
// into the same slot while the dialog was open is replaced by what this dialog returned.
void TBDialogMain::CmStatistics()
{
    CatchUpWithDocument();
    int16_t slot = 0;
    if (!SelectedSlot(Catalogue::Mark("You must select an entry before viewing its statistics."),
                      slot)) {
        return;
    }
    BookSettings settings;
    Book().GetSettings(settings);
    BdayEntry entry;
    int16_t at = slot;
    Book().GetEntry(EntryQuery::At, at, entry);
    TBDialogStat statistics(this, kStatisticsCaption, &settings, &entry, IDD_STAT);
    if (statistics.Execute() != IDOK) {
        return;
    }
    if (Book().StoreEntry(slot, entry) != 0) {
        // As after Configure: the next tick after today's check time runs the pass again.
        checker->ResetCheck();
    } else {
        MessageBox(Catalogue::Mark("Could not update entry data."), kErrorCaption, kErrorStyle);
    }
    FillEntryList();
}
