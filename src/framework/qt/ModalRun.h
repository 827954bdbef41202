// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QThread>

namespace framework {

// Whether a modal dialog or message box runs: each runs a nested event loop, and the command
// that opened it still has to come back to the book, so news from outside waits for its end.
inline bool ModalRunGoingOn()
{
    return QApplication::activeModalWidget() != nullptr ||
           QThread::currentThread()->loopLevel() > 1;
}

} // namespace framework
