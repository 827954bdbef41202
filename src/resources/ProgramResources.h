// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/DialogTemplate.h"
#include "framework/ModuleResources.h"

// Datelark's names and resources. The frame's menus are the application's, made from the main
// window's commands (app/AppResources.h).
const ModuleResources& ProgramResources();

// Its tables, each found by id; nullptr for an id they lack.
const DialogTemplate* ProgramDialogTemplate(int id);
// What a screen reader calls a control whose labels alone say too little, or nullptr: the
// others are named by their labels.
const char* ProgramAccessibleName(int dialogId, int controlId);
