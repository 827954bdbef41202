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
// of each life table is "at birth", not "at age birth".
constexpr AccessibleName kNames[] = {
    {IDD_CONF, IDC_CHECKHOUR, "Hour of the daily check"},
    {IDD_CONF, IDC_CHECKMINUTE, "Minute of the daily check"},
    {IDD_CONF, IDC_FEMALELIFE, "Females at birth"},
    {IDD_CONF, IDC_MALELIFE, "Males at birth"},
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
