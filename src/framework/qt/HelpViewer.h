// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QTextBrowser;
class QWidget;

namespace framework {

// One help window at a time: a second request moves it to the asked topic. The program's help
// document ships inside the binary, so help works wherever the program is. It opens beside
// owner's window and, while a modal dialog runs, takes input all the same: it can be scrolled,
// followed and closed (Escape, Ctrl+W) with the dialog still open.
bool ShowHelpTopic(QWidget* owner, const QString& helpFile, unsigned long context);

// The viewer, while it exists; for tests.
QTextBrowser* HelpViewer();

} // namespace framework
