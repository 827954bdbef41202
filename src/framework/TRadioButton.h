// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/TCheckBox.h"

// An auto radio button: checking it clears the others of its group (the template's WS_GROUP
// marks where groups start).
class TRadioButton : public TCheckBox
{
public:
    TRadioButton(TWindow* parent, int id, TGroupBox* group = nullptr);
};
