// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/qt/FrameTray.h"

#include "desktop/qt/Activation.h"
#include "framework/TDialog.h"
#include "framework/TFrameWindow.h"
#include "framework/qt/Text.h"
#include "framework/qt/WindowImpl.h"
#include "text/Catalogue.h"

#include <QAction>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QSystemTrayIcon>

namespace framework {

namespace {

// The name a desktop's StatusNotifierItem host registers, when it comes after the program.
const QString kTrayWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

} // namespace

FrameTray::FrameTray(TFrameWindow& frame, const QIcon& icon, const QString& title, int aboutCommand)
    : m_frame(frame), m_picture(icon), m_aboutCommand(aboutCommand)
{
    connect(m_menu.addAction(framework::Translated(Catalogue::Mark("Show %1")).arg(title)),
            &QAction::triggered, this, [this] { BringToFront(Window()); });
    m_about = m_menu.addAction(framework::Translated(Catalogue::Mark("About")));
    connect(m_about, &QAction::triggered, this, [this] { About(); });
    connect(m_menu.addAction(framework::Translated(Catalogue::Mark("Exit"))), &QAction::triggered,
            this, [this] { Exit(); });
    ShowWhenThereIsATray();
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
            const std::function<void()> chosen = m_extraChosen;
            chosen();
        }
    });
}

QWidget* FrameTray::Window() const
{
    return WidgetOf(&m_frame);
}

void FrameTray::Click()
{
    QWidget* window = Window();
    if (window == nullptr) {
        return;
    }
    if (!ModalRunGoingOn() && window->isVisible() && !window->isMinimized()) {
        window->hide();
        return;
    }
    BringToFront(window);
}

void FrameTray::About()
{
    TDialog* client = m_frame.GetClientWindow();
    if (ModalRunGoingOn() || client == nullptr) {
        BringToFront(Window());
        return;
    }
    client->Respond({WindowEvent::Kind::Command, m_aboutCommand});
}

void FrameTray::Exit()
{
    // A dialog halfway through has to be answered first, as the frame's own close box waits.
    if (ModalRunGoingOn()) {
        BringToFront(Window());
        return;
    }
    m_frame.TryClose();
}

} // namespace framework
