// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/TWindow.h"

struct ControlTemplate;

enum class TransferDirection
{
    GetData, // controls into the record
    SetData, // the record into the controls
};

// A child control of a dialog, created by the dialog's constructor with a control id and
// attached to the template's control of that id when the dialog is set up.
class TControl : public TWindow
{
public:
    TControl(TWindow* parent, int id);

    // Exchanges data with the field the control is bound to; nothing when unbound.
    virtual void Transfer(TransferDirection direction) { (void)direction; }
    virtual bool IsBound() const { return false; }

    // Called once the control's widget exists, to show what the object holds.
    virtual void Attached() {}
};
