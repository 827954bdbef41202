// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into a Qt program (LD_PRELOAD) to end it once its first window is on the screen,
// so that its start-up can be timed as a whole process: the same for datelark and its floor.
// The moment the window is on the screen goes to bench_whole_process, on its clock.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

// Tells bench_whole_process when the first window is on the screen, once.
void TellShown()
{
    const char* fd = std::getenv("BENCH_SHOWN_FD");
    if (fd == nullptr) {
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char moment[64];
    const int length = std::snprintf(moment, sizeof moment, "%.3f",
                                     static_cast<double>(now.tv_sec) * 1e3 +
                                         static_cast<double>(now.tv_nsec) / 1e6);
    if (write(std::atoi(fd), moment, static_cast<size_t>(length)) != length) {
        std::perror("bench_quit_when_shown");
    }
    unsetenv("BENCH_SHOWN_FD");
}

class QuitWhenShown : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed() && !m_quitting) {
            m_quitting = true;
            // The first paint of the window comes with this event; then the program ends.
            QTimer::singleShot(0, qApp, [] {
                TellShown();
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool m_quitting = false;
};

void Install()
{
    qApp->installEventFilter(new QuitWhenShown);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
