// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/ProgramResources.h"

#include "framework/DialogTemplate.h"
#include "resources/ResourceIds.h"

namespace {

struct AccessibleName
{
    int dialogId;
    int controlId;
    const char* name;
};

// The check time reads "at [hour] : [minute]", whose labels name neither field; the first row
// of each life table is "at birth", not "at age birth"; the weekdays read below "only on ...",
// which a reader moving from box to box would not hear with them.
constexpr AccessibleName kNames[] = {
    {IDD_CONF, IDC_CHECKHOUR, "Hour of the daily check"},
    {IDD_CONF, IDC_CHECKMINUTE, "Minute of the daily check"},
    {IDD_CONF, IDC_FEMALELIFE, "Females at birth"},
    {IDD_CONF, IDC_MALELIFE, "Males at birth"},
    {IDD_CONF, IDC_SUNDAYS, "Only on Sundays"},
    {IDD_CONF, IDC_SUNDAYS - 1, "Only on Mondays"},
    {IDD_CONF, IDC_SUNDAYS - 2, "Only on Tuesdays"},
    {IDD_CONF, IDC_SUNDAYS - 3, "Only on Wednesdays"},
    {IDD_CONF, IDC_SUNDAYS - 4, "Only on Thursdays"},
    {IDD_CONF, IDC_SUNDAYS - 5, "Only on Fridays"},
    {IDD_CONF, IDC_SATURDAYS, "Only on Saturdays"},
};

} // namespace

const char* ProgramAccessibleName(int dialogId, int controlId)
{
    for (const AccessibleName& entry : kNames) {
        if (entry.dialogId == dialogId && entry.controlId == controlId) {
            return entry.name;
        }
    }
    return nullptr;
}
