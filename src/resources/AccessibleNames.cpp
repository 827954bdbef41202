// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/ProgramResources.h"

#include "framework/DialogTemplate.h"
#include "resources/ResourceIds.h"
#include "text/Catalogue.h"

namespace {

struct AccessibleName
{
    int dialogId;
    int controlId;
    const char* name;
};

// The check time reads "at [hour] : [minute]", whose labels name neither field; the first row
// of each life table is "at birth", not "at age birth"; the weekdays read below "only on ...",
// which a reader moving from box to box would not hear with them. The framework looks each up
// in the person's language, as it does the statics' own texts.
constexpr AccessibleName kNames[] = {
    {IDD_CONF, IDC_CHECKHOUR, Catalogue::Mark("Hour of the daily check")},
    {IDD_CONF, IDC_CHECKMINUTE, Catalogue::Mark("Minute of the daily check")},
    {IDD_CONF, IDC_FEMALELIFE, Catalogue::Mark("Females at birth")},
    {IDD_CONF, IDC_MALELIFE, Catalogue::Mark("Males at birth")},
    {IDD_CONF, IDC_SUNDAYS, Catalogue::Mark("Only on Sundays")},
    {IDD_CONF, IDC_SUNDAYS - 1, Catalogue::Mark("Only on Mondays")},
    {IDD_CONF, IDC_SUNDAYS - 2, Catalogue::Mark("Only on Tuesdays")},
    {IDD_CONF, IDC_SUNDAYS - 3, Catalogue::Mark("Only on Wednesdays")},
    {IDD_CONF, IDC_SUNDAYS - 4, Catalogue::Mark("Only on Thursdays")},
    {IDD_CONF, IDC_SUNDAYS - 5, Catalogue::Mark("Only on Fridays")},
    {IDD_CONF, IDC_SATURDAYS, Catalogue::Mark("Only on Saturdays")},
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
