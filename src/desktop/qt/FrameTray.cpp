// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/qt/FrameTray.h"

#include "desktop/qt/Activation.h"
#include "framework/TDialog.h"
#include "framework/TFrameWindow.h"
#include "framework/qt/ModalRun.h"
#include "framework/qt/Text.h"
#include "framework/qt/WindowImpl.h"
#include "text/Catalogue.h"

#include <QAction>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QEvent>
#include <QSystemTrayIcon>
#include <QWidget>

namespace desktop {

namespace {

// The name a desktop's StatusNotifierItem host registers, when it comes after the program.
const QString kTrayWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

} // namespace

FrameTray::FrameTray(TFrameWindow& frame, const QIcon& icon, const QString& title, int aboutCommand)
    : m_frame(frame), m_picture(icon), m_aboutCommand(aboutCommand), m_title(title)
{
    m_showOrHide = m_menu.addAction(QString());
    connect(m_showOrHide, &QAction::triggered, this, [this] { Click(); });
    m_about = m_menu.addAction(framework::Translated(Catalogue::Mark("&About")));
    connect(m_about, &QAction::triggered, this, [this] { About(); });
    connect(m_menu.addAction(framework::Translated(Catalogue::Mark("E&xit"))), &QAction::triggered,
            this, [this] { Exit(); });
    // The first item says what it will do to the window as it now stands.
    if (QWidget* window = Window()) {
        window->installEventFilter(this);
    }
    NameShowOrHide();
    ShowWhenThereIsATray();
}

bool FrameTray::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
        NameShowOrHide();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool FrameTray::WindowShown() const
{
    const QWidget* window = Window();
    return window != nullptr && window->isVisible() && !window->isMinimized();
}

void FrameTray::NameShowOrHide()
{
    const QString text = framework::Translated(WindowShown() ? Catalogue::Mark("&Hide %1")
                                                             : Catalogue::Mark("&Show %1"))
                             .arg(m_title);
    if (m_showOrHide->text() != text) {
        m_showOrHide->setText(text);
    }
}

FrameTray::~FrameTray() = default;

void FrameTray::ShowWhenThereIsATray()
{
    if (m_icon != nullptr) {
        return;
    }
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        // A panel started after the program (as at login) brings its tray then.
        if (m_trayWatcher == nullptr && QDBusConnection::sessionBus().isConnected()) {
            m_trayWatcher =
                std::make_unique<QDBusServiceWatcher>(kTrayWatcher, QDBusConnection::sessionBus(),
                                                      QDBusServiceWatcher::WatchForRegistration);
            connect(m_trayWatcher.get(), &QDBusServiceWatcher::serviceRegistered, this,
                    [this] { ShowWhenThereIsATray(); });
        }
        return;
    }
    m_icon = std::make_unique<QSystemTrayIcon>(m_picture);
    m_icon->setToolTip(m_toolTip);
    m_icon->setContextMenu(&m_menu);
    connect(m_icon.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger) {
                    Click();
                }
            });
    m_icon->show();
}

void FrameTray::SetToolTip(const QString& text)
{
    if (text == m_toolTip) {
        return;
    }
    m_toolTip = text;
    if (m_icon != nullptr) {
        m_icon->setToolTip(text);
    }
}

void FrameTray::SetExtraAction(const QString& label, std::function<void()> chosen)
{
    delete m_extra;
    m_extra = nullptr;
    m_extraChosen = std::move(chosen);
    if (label.isEmpty()) {
        return;
    }
    m_extra = new QAction(label, &m_menu);
    m_menu.insertAction(m_about, m_extra);
    connect(m_extra, &QAction::triggered, this, [this] {
        if (m_extraChosen) {
            // A copy, since what it does may set another action in its place.
            const std::function<void()> run = m_extraChosen;
            run();
        }
    });
}

QWidget* FrameTray::Window() const
{
    return framework::WidgetOf(&m_frame);
}

void FrameTray::Click()
{
    QWidget* window = Window();
    if (window == nullptr) {
        return;
    }
    // While a dialog runs it comes to the front instead: it has to be answered first.
    if (!framework::ModalRunGoingOn() && WindowShown()) {
        window->hide();
        return;
    }
    BringToFront(window);
}

void FrameTray::About()
{
    TDialog* client = m_frame.GetClientWindow();
    if (framework::ModalRunGoingOn() || client == nullptr) {
        BringToFront(Window());
        return;
    }
    client->Respond({WindowEvent::Kind::Command, m_aboutCommand});
}

void FrameTray::Exit()
{
    // A dialog halfway through has to be answered first, as the frame's own close box waits.
    if (framework::ModalRunGoingOn()) {
        BringToFront(Window());
        return;
    }
    m_frame.TryClose();
}

} // namespace desktop
