// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into a Qt program (LD_PRELOAD) to end it once its first window is on the screen,
// so that its start-up can be timed as a whole process: the same for datelark and its floor.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace {

class QuitWhenShown : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed() && !m_quitting) {
            m_quitting = true;
            // The first paint of the window comes with this event; then the program ends.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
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
