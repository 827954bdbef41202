// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/ProgramResources.h"

#include "framework/DialogTemplate.h"
#include "resources/ResourceIds.h"

// The frame's menus. Menu 5002 is kept with the resources, though nothing selects it.

namespace {

// The recent books' items take their texts ("&1 name") as the menu opens; unused ones hide.
constexpr MenuItemTemplate kFileItems[] = {
    {"&New", CM_FILENEW, MenuKey::New},
    {"&Open...", CM_FILEOPEN, MenuKey::Open},
    {"&Save", CM_FILESAVE, MenuKey::Save},
    {"Save &as...", CM_FILESAVEAS, MenuKey::SaveAs},
    {nullptr, 0},
    {"&Import Contacts...", CM_FILEIMPORT},
    {"&Export Calendar...", CM_FILEEXPORT},
    {nullptr, 0},
    {"", CM_FILERECENT1},
    {"", CM_FILERECENT1 + 1},
    {"", CM_FILERECENT1 + 2},
    {"", CM_FILERECENT4},
    {nullptr, 0},
    {"E&xit", CM_EXIT, MenuKey::Quit},
};
constexpr MenuItemTemplate kConfigurationItems[] = {{"&Configure", CM_CONFIGURE}};
constexpr MenuItemTemplate kEditItems[] = {
    {"E&dit", CM_EDIT},
    {"&Add", CM_ADD},
    {"&Delete", CM_DELETE, MenuKey::Delete},
    {"&Statistics", CM_STATISTICS},
};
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
