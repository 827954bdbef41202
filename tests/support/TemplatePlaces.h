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

// A control of a dialog built from a template, by its id.
inline QWidget* ControlWithId(QWidget* window, int id)
{
    return window->findChild<QWidget*>(QStringLiteral("ctl%1").arg(id));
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
