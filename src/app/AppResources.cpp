// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AppResources.h"

#include "app/MainCommands.h"
#include "resources/ProgramResources.h"

const ModuleResources& AppResources()
{
    static const ModuleResources resources = [] {
        ModuleResources withMenus = ProgramResources();
        withMenus.findMenu = MainMenuTemplate;
        return withMenus;
    }();
    return resources;
}
