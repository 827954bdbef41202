// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/DialogTemplate.h"
#include "framework/TCommandEnabler.h"

#include <span>

class TBDialogMain;

// A command of the main window, all in one row: its id, where the menu shows it, what it does,
// when it is offered and where the help tells of it. The frame's menus and the window's response
// table are made from these rows, and MainCommandsTest holds the help document and the man page
// to them.
struct MainCommand
{
    int id;
    // The popup it stands in, as the menu bar shows it ("&File"); nullptr for a command only a
    // button of the window gives.
    const char* popup;
    // The item's text, '&' before the mnemonic; "" for an item whose enabler gives the text as
    // the menu opens (a recent book).
    const char* text;
    void (TBDialogMain::*handler)();
    // Decides as the menu opens whether the item is offered, or what it shows; nullptr for an
    // item that is always offered.
    void (TBDialogMain::*enabler)(TCommandEnabler&) = nullptr;
    // The anchor of the help document's topic that tells of it.
    const char* helpTopic = nullptr;
    // A line parts it from the item above.
    bool lineAbove = false;
    // The keys shown beside the item, which choose it while the window is active.
    MenuKey key = MenuKey::None;
};

// The rows, in the order of the menus.
std::span<const MainCommand> MainCommands();

// The frame's menus made from the rows: 5001, and 5002 with the File and Help popups alone.
const MenuTemplate* MainMenuTemplate(int id);
