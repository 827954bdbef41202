// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/DialogTemplate.h"
#include "framework/TDialog.h"
#include "framework/qt/DialogUnits.h"
#include "framework/qt/WindowImpl.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

// A control of a dialog built from a template, by its id.
inline QWidget* ControlWithId(QWidget* window, int id)
{
    return window->findChild<QWidget*>(QStringLiteral("ctl%1").arg(id));
}

// The ids of the controls Tab reaches, in order, going round once from the control firstId;
// at most one more than most, so that a chain that never comes back still ends.
inline std::vector<int> TabOrderFrom(QWidget* window, int firstId, std::size_t most)
{
    QWidget* first = ControlWithId(window, firstId);
    std::vector<int> walked;
    if (first == nullptr) {
        return walked;
    }
    QWidget* at = first;
    do {
        if ((at->focusPolicy() & Qt::TabFocus) != 0 && at->objectName().startsWith("ctl")) {
            walked.push_back(at->objectName().mid(3).toInt());
        }
        at = at->nextInFocusChain();
    } while (at != first && walked.size() <= most);
    return walked;
}

// Every control of the dialog built from template dialogId sits, in the dialog's pixels, where
// its template puts it, whichever group now holds it.
inline void ExpectControlsWhereTheTemplatePutsThem(int dialogId)
{
    TDialog dialog(nullptr, dialogId);
    dialog.Create();
    QWidget* window = framework::WidgetOf(&dialog);
    const framework::BaseUnits base = framework::BaseUnitsOf(window->font());
    for (const ControlTemplate& control : FindDialogTemplate(dialogId)->controls) {
        if (control.id == kNoControlId) {
            continue;
        }
        QWidget* widget = ControlWithId(window, control.id);
        ASSERT_NE(widget, nullptr) << "dialog " << dialogId << " control " << control.id;
        EXPECT_EQ(widget->mapTo(window, QPoint(0, 0)),
                  QPoint(control.x * base.x / 4, control.y * base.y / 8))
            << "dialog " << dialogId << " control " << control.id;
    }
}
