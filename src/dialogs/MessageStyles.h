// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/WinTypes.h"
#include "text/Catalogue.h"

// The caption of the program's error messages, whichever window shows them.
inline constexpr const char* kErrorCaption = Catalogue::Mark("Datelark - Error");

// Errors, failed validations and missing selections: an OK button and the exclamation icon.
inline constexpr unsigned kErrorStyle = MB_OK | MB_ICONEXCLAMATION;
