// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLabel;

namespace framework {

// Exposes the label to screen readers as a notification: a place whose texts they speak as the
// texts come, when told to with AnnounceText. Texts set without that (a countdown each second)
// are read only when the reader goes there.
void ExposeAsNotification(QLabel& label);
// Has a screen reader speak the label's text once, as a notification that appears.
void AnnounceText(QLabel& label);

} // namespace framework
