// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/TControl.h"

// A frame with a caption around other controls; SetWindowText changes the caption.
class TGroupBox : public TControl
{
public:
    TGroupBox(TWindow* parent, int id);

    void Attached() override;
};
