// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace desktop {

// What the desktop gave a start, or a click, to bring a window up with; either may be empty.
struct ActivationHint
{
    QString activationToken; // Wayland's xdg-activation token
    QString startupId;       // X11 startup notification: the launch to mark as done
};

// Brings window, or the dialog that runs modally in front of it and has to be answered first,
// to the front: shown, no longer minimized, raised and active.
void BringToFront(QWidget* window, const ActivationHint& hint = {});

} // namespace desktop
