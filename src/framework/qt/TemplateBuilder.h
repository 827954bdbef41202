// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <map>

class TDialog;
struct DialogTemplate;

namespace framework {

// Creates the controls of a template inside container, positioned and sized from dialog units
// with the container's font, and wires their clicks and notifications to the dialog. Returns the
// widgets of the controls that have ids.
std::map<int, QWidget*> BuildControls(const DialogTemplate& dialogTemplate, QWidget& container,
                                      TDialog& dialog);

} // namespace framework
