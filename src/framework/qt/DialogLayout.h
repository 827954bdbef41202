// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

class QListWidget;
class QWidget;

namespace framework {

// A dialog keeps its template's places and size for what fits there. A static whose text needs
// more lines than its template gives it grows down, a list whose widest line needs more room
// grows to the right; the room is made by moving what lies below (or right of) it by as much,
// stretching the frames and statics that reach across, and growing the dialog. Nothing is cut
// and nothing comes to lie over a neighbour.
void RememberTemplateSize(QWidget& dialog, QSize size);
void RememberPlacement(QWidget& control, QRect placement);
// Lays the controls of dialog out again from their template places for their present texts.
void MakeRoomForTexts(QWidget& dialog);
// The same for the dialog that holds control, when it is one laid out from a template.
void MakeRoomAround(QWidget& control);
// The same after control's text changed, only where that can change the layout: when the text
// needs more room than the control's place, or the control had been given more for an earlier
// one. A status line that changes every second and fits is not laid out again each time.
void MakeRoomForNewText(QWidget& control);
// The same after list's lines changed, given the width of the widest of them now (0 for none),
// which the layout then takes rather than measure every line again: only when the list needed
// more room than its place for its widest line before, or needs it now.
void MakeRoomForLines(QListWidget& list, int widestLine);
// The widest line as last given to MakeRoomForLines.
int WidestLine(const QListWidget& list);

} // namespace framework
