// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/ModuleResources.h"

#include "text/Catalogue.h"

#include <cstring>
#include <string>

namespace {

ModuleResources& Installed()
{
    static ModuleResources resources;
    return resources;
}

} // namespace

void SetModuleResources(const ModuleResources& resources)
{
    Installed() = resources;
}

const ModuleResources& GetModuleResources()
{
    return Installed();
}

const DialogTemplate* FindDialogTemplate(int id)
{
    const auto find = Installed().findDialog;
    return find == nullptr ? nullptr : find(id);
}

const MenuTemplate* FindMenuTemplate(int id)
{
    const auto find = Installed().findMenu;
    return find == nullptr ? nullptr : find(id);
}

const char* FindAccessibleName(int dialogId, int controlId)
{
    const auto find = Installed().findAccessibleName;
    return find == nullptr ? nullptr : find(dialogId, controlId);
}

const IconTemplate* FindIconTemplate(int id)
{
    const auto find = Installed().findIcon;
    return find == nullptr ? nullptr : find(id);
}

int LoadModuleString(int id, char* buffer, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const auto find = Installed().findString;
    const char* found = find == nullptr ? nullptr : find(id);
    // The window shows the table in the person's language.
    const std::string shown = found == nullptr ? "" : Catalogue::Tr(found);
    const char* text = shown.c_str();
    size_t length = shown.size();
    if (length > size - 1) {
        length = size - 1;
    }
    if (length > 0) {
        std::memcpy(buffer, text, length);
    }
    buffer[length] = '\0';
    return static_cast<int>(length);
}
