// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <vector>

class QLabel;
struct DialogTemplate;

namespace framework {

// Makes a built template readable to a screen reader, from the template's geometry alone:
// - every field (edit, list, drop-down list) is named by the static before it on its line or
//   right above it; a static ending in "..." reads on into what completes it, the static after
//   the field or, for a row label, into the row's label ("Females at age..." and "10" name
//   "Females at age 10");
// - a group box, or a shade frame with a static right above it, holds the controls inside it
//   and is named by its caption;
// - frames, lines, captions and the icon that only decorate are left out;
// - controls follow the order a person reads the dialog in: columns split by a wide gutter
//   first, then rows, each field beside its labels. The tab order stays the template's.
// widgets are the template's controls in template order, as built inside container.
void ArrangeForReaders(const DialogTemplate& dialogTemplate, QWidget& container,
                       const std::vector<QWidget*>& widgets);

// A static's text changed: the names made from it follow.
void LabelTextChanged(QLabel& label);

} // namespace framework
