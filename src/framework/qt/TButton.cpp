// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TButton.h"

#include "framework/qt/WindowImpl.h"

#include <QAbstractButton>

TButton::TButton(TWindow* parent, int id) : TControl(parent, id) {}

void TButton::Click()
{
    if (auto* button = qobject_cast<QAbstractButton*>(framework::WidgetOf(this))) {
        button->click();
    }
}
