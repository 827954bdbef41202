// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <map>
#include <memory>

class TWindow;

namespace framework {

// The Qt half of a window: its widget once it exists, and its timers.
struct WindowImpl
{
    QPointer<QWidget> widget;
    std::map<unsigned, std::unique_ptr<QTimer>> timers;
    // A dialog's template controls that have ids, while the dialog exists.
    std::map<int, QPointer<QWidget>> controls;
};

QWidget* WidgetOf(const TWindow* window);

} // namespace framework
