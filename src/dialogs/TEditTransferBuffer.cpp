// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TEditTransferBuffer.h"

#include "assets/StringTable.h"
#include "calendar/CalendarNames.h"
#include "text/Catalogue.h"
#include "text/Cp1252.h"

namespace {

constexpr int kMonthCount = 12;
constexpr size_t kStringBufferSize = 256;

} // namespace

void TEditTransferBuffer::SetDefaults()
{
    SetFieldText(firstName, "");
    SetFieldText(lastName, "");
    SetFieldText(dayText, "01");
    monthList.Clear();
    for (int month = 0; month < kMonthCount; ++month) {
        char name[kStringBufferSize];
        LoadString(MonthNameId(month + 1), name, sizeof name);
        monthList.AddString(Catalogue::Tr(name).c_str());
    }
    monthList.Select(0);
    SetFieldText(yearText, "1900");
    female = 1;
    male = 0;
    isCurrent = 1;
    isHistorical = 0;
    isAnniversary = 0;
    SetFieldText(notes, "");
}
