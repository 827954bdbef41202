// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainCommands.h"

#include "app/TBDialogMain.h"
#include "resources/ResourceIds.h"
#include "text/Catalogue.h"

#include <cstring>
#include <vector>

namespace {

// The menu bar, left to right; a leading '\b' puts Help at the right end.
constexpr const char* kFile = Catalogue::Mark("&File");
// These names also serve as keys: ItemsOf matches a row's popup with them by text, and Menus picks
// the short menu's popups by address. A row or list should therefore use the constant, not a
// literal of its own.
constexpr const char* kConfiguration = Catalogue::Mark("&Configuration");
constexpr const char* kEdit = Catalogue::Mark("&Edit");
constexpr const char* kHelp = "\b&Help"; // the frame looks up its text without the mark
// The order here is the order of the bar and also the index into Menus::items: File 0,
// Configuration 1, Edit 2, Help 3. Rows of a popup left out here would appear in no menu, though
// the window's response table would still answer their ids.
constexpr const char* kMainPopups[] = {kFile, kConfiguration, kEdit, kHelp};
// Menu 5002 is kept, though nothing selects it.
constexpr const char* kShortPopups[] = {kFile, kHelp};

// The help document's topics.
constexpr const char* kMainWindowTopic = "ctx256";
// Shared by the rows that work on the book's file, from New to the recent books, so an anchor
// renamed in the help document changes in one place here.
constexpr const char* kDocumentsTopic = "documents";
constexpr const char* kConfigurationTopic = "ctx258";
constexpr const char* kEntryTopic = "ctx259";
constexpr const char* kStatisticsTopic = "ctx260";
constexpr const char* kLoginTopic = "login";
constexpr const char* kOnTheDayTopic = "onday";
constexpr const char* kAccountsTopic = "ctx261";

using W = TBDialogMain;

// A new command is a row here and a member of TBDialogMain.
constexpr MainCommand kCommands[] = {
    {.id = CM_FILENEW,
     .popup = kFile,
     .text = Catalogue::Mark("&New"),
     .handler = &W::CmFileNew,
     .enabler = &W::CeFileNew,
     .helpTopic = kDocumentsTopic,
     .key = MenuKey::New},
    {.id = CM_FILEOPEN,
     .popup = kFile,
     .text = Catalogue::Mark("&Open..."),
     .handler = &W::CmFileOpen,
     .helpTopic = kDocumentsTopic,
     .key = MenuKey::Open},
    {.id = CM_FILESAVE,
     .popup = kFile,
     .text = Catalogue::Mark("&Save"),
     .handler = &W::CmFileSave,
     .enabler = &W::CeFileSave,
     .helpTopic = kDocumentsTopic,
     .key = MenuKey::Save},
    {.id = CM_FILESAVEAS,
     .popup = kFile,
     .text = Catalogue::Mark("Save &as..."),
     .handler = &W::CmFileSaveAs,
     .enabler = &W::CeFileSaveAs,
     .helpTopic = kDocumentsTopic,
     .key = MenuKey::SaveAs},
    {.id = CM_FILEIMPORT,
     .popup = kFile,
     .text = Catalogue::Mark("&Import Contacts..."),
     .handler = &W::CmFileImport,
     .helpTopic = kDocumentsTopic,
     .lineAbove = true},
    {.id = CM_FILEEXPORT,
     .popup = kFile,
     .text = Catalogue::Mark("&Export Calendar..."),
     .handler = &W::CmFileExport,
     .helpTopic = kDocumentsTopic},
    {.id = CM_FILEACCOUNTS,
     .popup = kFile,
     .text = "A&ccounts...",
     .handler = &W::CmFileAccounts,
     .helpTopic = kAccountsTopic},
    {.id = CM_FILEAUTOSTART,
     .popup = kFile,
     .text = Catalogue::Mark("Start at &Login"),
     .handler = &W::CmFileAutostart,
     .enabler = &W::CeFileAutostart,
     .helpTopic = kLoginTopic,
     .lineAbove = true},
    // The recent books take their texts ("&1 name") as the menu opens; unused ones hide.
    {.id = CM_FILERECENT1,
     .popup = kFile,
     .text = "",
     .handler = &W::CmFileRecent1,
     .enabler = &W::CeFileRecent,
     .helpTopic = kDocumentsTopic,
     .lineAbove = true},
    {.id = CM_FILERECENT1 + 1,
     .popup = kFile,
     .text = "",
     .handler = &W::CmFileRecent2,
     .enabler = &W::CeFileRecent,
     .helpTopic = kDocumentsTopic},
    {.id = CM_FILERECENT1 + 2,
     .popup = kFile,
     .text = "",
     .handler = &W::CmFileRecent3,
     .enabler = &W::CeFileRecent,
     .helpTopic = kDocumentsTopic},
    {.id = CM_FILERECENT4,
     .popup = kFile,
     .text = "",
     .handler = &W::CmFileRecent4,
     .enabler = &W::CeFileRecent,
     .helpTopic = kDocumentsTopic},
    {.id = CM_EXIT,
     .popup = kFile,
     .text = Catalogue::Mark("E&xit"),
     .handler = &W::CmQuit,
     .helpTopic = kMainWindowTopic,
     .lineAbove = true,
     .key = MenuKey::Quit},
    {.id = CM_CONFIGURE,
     .popup = kConfiguration,
     .text = Catalogue::Mark("&Configure"),
     .handler = &W::CmConfigure,
     .helpTopic = kConfigurationTopic},
    {.id = CM_REMINDONDAY,
     .popup = kConfiguration,
     .text = Catalogue::Mark("Remind Again on the &Day"),
     .handler = &W::CmRemindOnDay,
     .enabler = &W::CeRemindOnDay,
     .helpTopic = kOnTheDayTopic},
    {.id = CM_EDIT,
     .popup = kEdit,
     .text = Catalogue::Mark("E&dit"),
     .handler = &W::CmEdit,
     .helpTopic = kEntryTopic},
    {.id = CM_ADD,
     .popup = kEdit,
     .text = Catalogue::Mark("&Add"),
     .handler = &W::CmAdd,
     .helpTopic = kEntryTopic},
    {.id = CM_DELETE,
     .popup = kEdit,
     .text = Catalogue::Mark("&Delete"),
     .handler = &W::CmDelete,
     .helpTopic = kMainWindowTopic,
     .key = MenuKey::Delete},
    {.id = CM_STATISTICS,
     .popup = kEdit,
     .text = Catalogue::Mark("&Statistics"),
     .handler = &W::CmStatistics,
     .helpTopic = kStatisticsTopic},
    {.id = CM_HELPOVERVIEW,
     .popup = kHelp,
     .text = Catalogue::Mark("&Overview"),
     .handler = &W::CmHelp,
     .helpTopic = kMainWindowTopic},
    {.id = CM_ABOUT,
     .popup = kHelp,
     .text = Catalogue::Mark("&About"),
     .handler = &W::CmAbout,
     .helpTopic = kMainWindowTopic},
    {.id = CM_QUIT,
     .popup = nullptr,
     .text = nullptr,
     .handler = &W::CmQuit,
     .helpTopic = kMainWindowTopic},
};

// The items of one popup, in the order of the rows, with the lines between them.
std::vector<MenuItemTemplate> ItemsOf(const char* popup)
{
    // The order of kCommands is kept, so moving a row moves its item. File, for example, gets 13
    // commands and 4 lines, 17 items in all; Help gets 2 commands and no line.
    std::vector<MenuItemTemplate> items;
    for (const MainCommand& command : kCommands) {
        // The null test must come first: the CM_QUIT row has no popup, and strcmp may not be given
        // a null pointer. Such a row ends up in no menu.
        if (command.popup == nullptr || std::strcmp(command.popup, popup) != 0) {
            continue;
        }
        // A line is put only between items, so a row that asks for one while standing first in its
        // popup gets none.
        if (command.lineAbove && !items.empty()) {
            // The line is an item of its own, with no text and id 0, which no command may
            // therefore use.
            items.push_back({nullptr, 0});
        }
        // The text pointer is passed on as it is; it points at a string literal and so stays valid
        // for the whole run.
        items.push_back({command.text, command.id, command.key});
    }
    return items;
}

// The menus keep pointers into what they are made of, so each is made once and kept.
struct Menus
{
    // Builds from the inside out: items, then popups, then menus. Each layer must be complete
    // before the next refers to it, since a vector that grows may move its elements and leave the
    // pointers to them dangling.
    Menus()
    {
        for (const char* popup : kMainPopups) {
            items.push_back(ItemsOf(popup));
        }
        // items was filled by a loop over the same array, so items[i] holds the items of
        // kMainPopups[i].
        for (size_t i = 0; i < std::size(kMainPopups); ++i) {
            mainPopups.push_back({kMainPopups[i], items[i]});
            for (const char* kept : kShortPopups) {
                // Compares addresses, which is enough because both arrays hold the same constants.
                // File matches at i = 0 and Help at i = 3, so the short menu follows the order of
                // kMainPopups, whatever the order in kShortPopups.
                if (kept == kMainPopups[i]) {
                    shortPopups.push_back({kMainPopups[i], items[i]});
                }
            }
        }
        // Taken last, when neither popup list will grow any more.
        main = {IDM_MAIN, mainPopups};
        brief = {IDM_SHORT, shortPopups};
    }

    // Both menus draw on these lists, so they must live unchanged as long as the templates do. A
    // copy of Menus would have templates that still point into the first one's vectors.
    std::vector<std::vector<MenuItemTemplate>> items; // for each of kMainPopups
    std::vector<PopupTemplate> mainPopups;
    std::vector<PopupTemplate> shortPopups;
    MenuTemplate main{};
    MenuTemplate brief{};
};

} // namespace

// The rows are constants with static storage, so the span stays valid for the whole run. The
// window's response table walks all of them, the button-only CM_QUIT included.
std::span<const MainCommand> MainCommands()
{
    return kCommands;
}

// The result points into a static object: the caller doesn't own it and may keep it. An id other
// than IDM_MAIN or IDM_SHORT gives nullptr.
const MenuTemplate* MainMenuTemplate(int id)
{
    // Both menus are made at the first call, whichever id it asks for, and later calls return the
    // same ones.
    static const Menus menus;
    if (id == IDM_MAIN) {
        return &menus.main;
    }
    return id == IDM_SHORT ? &menus.brief : nullptr;
}
