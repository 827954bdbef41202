// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/ProgramResources.h"

#include "framework/DialogTemplate.h"
#include "resources/ResourceIds.h"

// The frame's menus. Menu 5002 is kept with the resources, though nothing selects it.

namespace {

// The recent books' items take their texts ("&1 name") as the menu opens; unused ones hide.
constexpr MenuItemTemplate kFileItems[] = {
    {"&New", CM_FILENEW},
    {"&Open...", CM_FILEOPEN},
    {"&Save", CM_FILESAVE},
    {"Save &as...", CM_FILESAVEAS},
    {nullptr, 0},
    {"&Import Contacts...", CM_FILEIMPORT},
    {"&Export Calendar...", CM_FILEEXPORT},
    {nullptr, 0},
    {"Start at &Login", CM_FILEAUTOSTART},
    {nullptr, 0},
    {"", CM_FILERECENT1},
    {"", CM_FILERECENT1 + 1},
    {"", CM_FILERECENT1 + 2},
    {"", CM_FILERECENT4},
    {nullptr, 0},
    {"E&xit", CM_EXIT},
};
constexpr MenuItemTemplate kConfigurationItems[] = {{"&Configure", CM_CONFIGURE},
                                                    {"Remind Again on the &Day", CM_REMINDONDAY}};
constexpr MenuItemTemplate kEditItems[] = {
    {"E&dit", CM_EDIT}, {"&Add", CM_ADD}, {"&Delete", CM_DELETE}, {"&Statistics", CM_STATISTICS}};
constexpr MenuItemTemplate kHelpItems[] = {{"&Overview", CM_HELPOVERVIEW}, {"&About", CM_ABOUT}};

constexpr PopupTemplate kMainPopups[] = {
    {"&File", kFileItems},
    {"&Configuration", kConfigurationItems},
    {"&Edit", kEditItems},
    {"\b&Help", kHelpItems},
};
constexpr PopupTemplate kShortPopups[] = {
    {"&File", kFileItems},
    {"\b&Help", kHelpItems},
};

constexpr MenuTemplate kMenus[] = {
    {IDM_MAIN, kMainPopups},
    {IDM_SHORT, kShortPopups},
};

} // namespace

const MenuTemplate* ProgramMenuTemplate(int id)
{
    for (const MenuTemplate& menu : kMenus) {
        if (menu.id == id) {
            return &menu;
        }
    }
    return nullptr;
}
