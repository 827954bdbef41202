// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/DialogTemplate.h"

#include <cstddef>
#include <cstdint>

// A picture in the 16 standard colours, as icon resources hold them: each row a string of
// hexadecimal digits, one a pixel, each an index into the 16 colours (0xRRGGBB).
struct IconTemplate
{
    int width;
    int height;
    const char* const* rows;
    const uint32_t* colours;
};

// What a program gives the framework: its names and its resources. The framework reaches the
// program only through these, so it serves whichever program installs them, and its tests bring
// resources of their own. A lookup left out, or one that finds nothing, gives nullptr.
struct ModuleResources
{
    const char* programName = "program"; // before its messages on stderr; its settings' folder
    const char* title = "Program";       // as windows name it: "<title> Help"
    const char* helpFile = "";           // the name the program gives WinHelp for its document
    // Where the help viewer reads it, a URL. Its translations lie beside it, each named with its
    // language before the extension ("help_de.html"); the viewer reads the one of the person's
    // language, chosen as the catalogue is, and this one where there is none.
    const char* helpDocument = "";
    const char* catalogue = ""; // its translations, "<catalogue>_<language>.qm"
    const DialogTemplate* (*findDialog)(int id) = nullptr;
    const MenuTemplate* (*findMenu)(int id) = nullptr;
    const char* (*findString)(int id) = nullptr; // Windows-1252
    // The name a screen reader gives a control whose label says too little.
    const char* (*findAccessibleName)(int dialogId, int controlId) = nullptr;
    const IconTemplate* (*findIcon)(int id) = nullptr;
    int programIconId = 0; // the icon the desktop's theme shows under the desktop entry's name
};

// Installs the program's resources for every window to come; TApplication does it. The
// framework keeps the copy; the texts and tables it points to must outlive it.
void SetModuleResources(const ModuleResources& resources);
const ModuleResources& GetModuleResources();

const DialogTemplate* FindDialogTemplate(int id);
const MenuTemplate* FindMenuTemplate(int id);
const char* FindAccessibleName(int dialogId, int controlId);
const IconTemplate* FindIconTemplate(int id);

// Copies the text of id into buffer (at most size - 1 characters, always terminated) and
// returns its length, as the system's string loading does; 0 and an empty buffer when there is
// no such text.
int LoadModuleString(int id, char* buffer, size_t size);
