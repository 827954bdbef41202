// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/ModuleResources.h"

// The framework's tests bring resources of their own, in the shapes the tests need; the GUI
// test mains install them. The program's tests install the program's instead.
const ModuleResources& TestResources();

// Like a main window: a sorted list, a button beside it, a status line in a frame at the foot.
inline constexpr int kListDialog = 1;
inline constexpr int kListBox = 101;
inline constexpr int kQuitButton = 102;
inline constexpr int kStatusLine = 103;

// A modal form: the icon and two texts, each in a group box, over an OK button.
inline constexpr int kFormDialog = 2;
inline constexpr int kFormGroup = 201;
inline constexpr int kFormText = 202;
inline constexpr int kNoteGroup = 203;
inline constexpr int kNoteText = 204;

// An editor: edits under their labels, a drop-down list, two groups of radio buttons in frames,
// a multi-line edit, and OK, Cancel and Help.
inline constexpr int kEditDialog = 3;
inline constexpr int kFirstLabel = 301;
inline constexpr int kFirstEdit = 302;
inline constexpr int kLastLabel = 303;
inline constexpr int kLastEdit = 304;
inline constexpr int kDateHeading = 305;
inline constexpr int kDayEdit = 306;
inline constexpr int kMonthList = 307;
inline constexpr int kYearEdit = 308;
inline constexpr int kFemale = 311; // the two of one group, then the three of another
inline constexpr int kMale = 312;
inline constexpr int kCurrent = 313;
inline constexpr int kHistorical = 314;
inline constexpr int kAnniversary = 315;
inline constexpr int kNotesEdit = 316;
inline constexpr int kHelpButton = 317;

inline constexpr int kTestIcon = 50;                     // 32 x 32, in four of the 16 colours
inline constexpr const char* kTestHelpFile = "test.hlp"; // its topics are contexts 1 and 2
