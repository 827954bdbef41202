// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TestHooks.h"

#include "framework/TDialog.h"
#include "framework/WinTypes.h"
#include "framework/qt/WindowImpl.h"

#include <QAbstractButton>

void ClickControl(TDialog& dialog, int controlId)
{
    const auto found = dialog.Impl().controls.find(controlId);
    if (found != dialog.Impl().controls.end()) {
        if (auto* button = qobject_cast<QAbstractButton*>(found->second.data())) {
            // A real click: an auto radio button or check box changes its state first.
            button->click();
            return;
        }
    }
    dialog.ChildNotify(controlId, BN_CLICKED);
}
