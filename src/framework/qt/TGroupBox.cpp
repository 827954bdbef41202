// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TGroupBox.h"

#include "framework/qt/ControlWidget.h"

#include <QGroupBox>

TGroupBox::TGroupBox(TWindow* parent, int id) : TControl(parent, id) {}

void TGroupBox::Attached()
{
    framework::ControlWidget<QGroupBox>(*this, "a group box");
}
