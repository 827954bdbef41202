// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/ProgramResources.h"

#include "assets/IconImage.h"
#include "assets/StringTable.h"
#include "resources/ResourceIds.h"

namespace {

const IconTemplate* ProgramIconTemplate(int id)
{
    static const IconTemplate icon{ProgramIcon().width, ProgramIcon().height, ProgramIcon().rows,
                                   kStandardColours};
    return id == IDI_PROGRAM ? &icon : nullptr;
}

} // namespace

const ModuleResources& ProgramResources()
{
    static const ModuleResources resources{
        .programName = "datelark",
        .title = "Datelark",
        .helpFile = "datelark.hlp",
        .helpDocument = "qrc:/help/datelark.html", // help/datelark*.html, Qt resources
        .catalogue = ":/i18n/datelark",            // the Qt resources of translations/*.ts
        .findDialog = ProgramDialogTemplate,
        .findString = FindString,
        .findAccessibleName = ProgramAccessibleName,
        .findIcon = ProgramIconTemplate,
        .programIconId = IDI_PROGRAM,
    };
    return resources;
}
