// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/TControl.h"

class TButton : public TControl
{
public:
    TButton(TWindow* parent, int id);

    // Acts as a click by the user: the button's notification and command reach its parent.
    void Click();
};
