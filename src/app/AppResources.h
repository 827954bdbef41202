// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/ModuleResources.h"

// What the application hands the framework: the names, templates, strings, icon and help of
// ProgramResources, with the frame's menus made from the main window's commands.
const ModuleResources& AppResources();
