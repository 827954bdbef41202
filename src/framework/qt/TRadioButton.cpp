// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TRadioButton.h"

// The groups themselves are the template's: its builder puts the radio buttons between two
// WS_GROUP controls into one exclusive group.
TRadioButton::TRadioButton(TWindow* parent, int id, TGroupBox* group) : TCheckBox(parent, id, group)
{
}
