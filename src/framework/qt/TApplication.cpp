// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TApplication.h"

#include "framework/ModuleResources.h"
#include "framework/TFrameWindow.h"
#include "framework/Translations.h"
#include "framework/UiSeam.h"
#include "framework/qt/ProgramStyle.h"
#include "framework/qt/WindowImpl.h"

#include <QApplication>
#include <QSessionManager>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Qt keeps the arguments it is given for the life of the application.
int g_argc = 1;
std::string g_arg0;
char* g_argv[] = {nullptr, nullptr};

// Whether the platform Qt is to use shows windows on a display: its own default, X11 or
// Wayland. The offscreen platform and its kind need none.
bool PlatformNeedsADisplay()
{
    const QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (platforms.isEmpty()) {
        return true;
    }
    for (const QByteArray& platform : platforms.split(';')) {
        const QByteArray name = platform.split(':').value(0);
        if (!name.startsWith("xcb") && !name.startsWith("wayland")) {
            return false;
        }
    }
    return true;
}

std::string Described(const char* variable)
{
    const QByteArray value = qgetenv(variable);
    return std::string(variable) + (value.isEmpty() ? " is not set" : "=" + value.toStdString());
}

std::string NoDisplayLine(const std::string& program, const char* what)
{
    return program + ": " + what + " (" + Described("DISPLAY") + ", " +
           Described("WAYLAND_DISPLAY") + ")\n";
}

// While Qt looks for its display, what it says is held back: when it finds none, one line of
// ours says so, and the program ends with 1 instead of Qt's abort.
struct HeldMessage
{
    QtMsgType type;
    QString text;
};
std::vector<HeldMessage>* g_held = nullptr;
std::string g_noDisplayLine;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    (void)context;
    if (type == QtFatalMsg) {
        std::fputs(g_noDisplayLine.c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    g_held->push_back({type, text});
}

std::unique_ptr<QApplication> StartQt(const std::string& program)
{
    std::vector<HeldMessage> held;
    g_held = &held;
    g_noDisplayLine = NoDisplayLine(program, "no display answers");
    const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
    g_arg0 = GetModuleResources().programName;
    g_argv[0] = g_arg0.data();
    auto app = std::make_unique<QApplication>(g_argc, g_argv);
    qInstallMessageHandler(previous);
    g_held = nullptr;
    for (const HeldMessage& message : held) {
        previous != nullptr ? previous(message.type, QMessageLogContext(), message.text)
                            : qt_message_output(message.type, QMessageLogContext(), message.text);
    }
    return app;
}

} // namespace

TApplication::TApplication(const ModuleResources& resources, const char* desktopId)
    : m_name(resources.title), m_desktopId(desktopId == nullptr ? "" : desktopId)
{
    SetModuleResources(resources);
}

TApplication::~TApplication() = default;

int TApplication::Run()
{
    std::unique_ptr<QApplication> owned;
    if (QApplication::instance() == nullptr) {
        if (PlatformNeedsADisplay() && qgetenv("DISPLAY").isEmpty() &&
            qgetenv("WAYLAND_DISPLAY").isEmpty()) {
            std::cerr << NoDisplayLine(m_name, "no display to show the window on");
            return 1;
        }
        owned = StartQt(m_name);
        InstallTranslations();
        // The claim of the session goes out as soon as Qt can send it; the bus answers it
        // while the program sets up.
        if (m_session != nullptr) {
            m_session->Begin();
        }
        // Before any window: the first menu bar would otherwise look up an icon it need not.
        QApplication::setStyle(new framework::ProgramStyle);
    }
    QApplication::setApplicationName(QString::fromStdString(m_name));
    QGuiApplication::setDesktopFileName(QString::fromStdString(m_desktopId));
    // The frame ends the program when it closes; a dialog answered while the frame is hidden in
    // the tray must not.
    QApplication::setQuitOnLastWindowClosed(false);
    if (int exitCode = 0; m_session != nullptr && !m_session->Settle(exitCode)) {
        return exitCode;
    }
    InitMainWindow();
    if (m_mainWindow == nullptr) {
        return 1;
    }
    // The end of the desktop session is one more way of closing, with the same question.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp,
                     [this](QSessionManager& manager) {
                         // The close check may ask the user; only when the session lets us.
                         if (m_mainWindow == nullptr || !manager.allowsInteraction()) {
                             return;
                         }
                         const bool closed = m_mainWindow->TryClose();
                         manager.release();
                         if (!closed) {
                             manager.cancel();
                         }
                     });
    m_mainWindow->Create();
    const int result = QApplication::exec();
    // No later start may reach a window that is going away.
    m_session.reset();
    m_mainWindow.reset();
    return result;
}

void TApplication::ServeOnePerSession(std::unique_ptr<TSessionClaim> claim)
{
    m_session = std::move(claim);
}

void TApplication::SetMainWindow(TFrameWindow* frame)
{
    m_mainWindow.reset(frame);
}

void TApplication::EnableCtl3d(bool enable)
{
    (void)enable;
}

void TApplication::EnableBWCC(bool enable, unsigned language)
{
    (void)language;
    SetCustomMessageBoxes(enable);
}

bool TApplication::BWCCEnabled() const
{
    return CustomMessageBoxes();
}

int TApplication::LoadString(int id, char* buffer, int size) const
{
    return size <= 0 ? 0 : LoadModuleString(id, buffer, static_cast<size_t>(size));
}
