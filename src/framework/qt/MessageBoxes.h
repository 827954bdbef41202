// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace framework {

// Both return the old answers: IDOK, IDCANCEL, IDYES or IDNO.
int ShowSystemMessageBox(QWidget* owner, const QString& text, const QString& caption,
                         unsigned style);
// The custom-control look: a light-grey dialog with its own glyph buttons.
int ShowCustomMessageBox(QWidget* owner, const QString& text, const QString& caption,
                         unsigned style);

} // namespace framework
