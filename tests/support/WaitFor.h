// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

// Runs the event loop as the program's own loop runs, until condition holds or ms passed;
// returns whether it holds. A deadline, never a sleep: it ends as soon as the condition does.
inline bool WaitFor(const std::function<bool()>& condition, int ms = 3000)
{
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition() || elapsed.hasExpired(ms)) {
            loop.quit();
        }
    });
    check.start(5);
    if (!condition()) {
        loop.exec();
    }
    return condition();
}
