// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/ModuleResources.h"
#include "framework/TControl.h"
#include "framework/qt/WindowImpl.h"

#include <cstdio>
#include <cstdlib>

namespace framework {

// The widget of an attached control, which must be of the kind the control object stands for:
// a template that gives the id another kind of control is a programming error, so it stops the
// program loudly instead of leaving the control dead. nullptr before the control is attached.
template <class Widget> Widget* ControlWidget(const TControl& control, const char* kind)
{
    QWidget* widget = WidgetOf(&control);
    if (widget == nullptr) {
        return nullptr;
    }
    auto* typed = qobject_cast<Widget*>(widget);
    if (typed == nullptr) {
        std::fprintf(stderr, "%s: control %d is not %s in its template\n",
                     GetModuleResources().programName, control.GetId(), kind);
        std::abort();
    }
    return typed;
}

} // namespace framework
