// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;
class TOpenSaveDialog;

namespace framework {

// Runs the dialog on Qt's own (non-native) file dialog, so that it behaves the same on every
// desktop: IDOK with the chosen name in the dialog's record, or IDCANCEL.
int RunFileDialog(QWidget* parent, TOpenSaveDialog& dialog);

} // namespace framework
