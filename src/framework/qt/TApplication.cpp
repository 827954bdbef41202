#include "framework/TApplication.h"

#include "framework/TFrameWindow.h"
#include "framework/TSingleInstance.h"
#include "framework/UiSeam.h"
#include "framework/qt/WindowImpl.h"
#include "resources/StringTable.h"

#include <QApplication>
#include <QSessionManager>

#include <iostream>

namespace {

int g_argc = 1;
char g_arg0[] = "datelark";
char* g_argv[] = {g_arg0, nullptr};

} // namespace

TApplication::TApplication(const char* name, const char* desktopId)
    : m_name(name == nullptr ? "" : name), m_desktopId(desktopId == nullptr ? "" : desktopId)
{
}

TApplication::~TApplication() = default;

int TApplication::Run()
{
    std::unique_ptr<QApplication> owned;
    if (QApplication::instance() == nullptr) {
        owned = std::make_unique<QApplication>(g_argc, g_argv);
    }
    QApplication::setApplicationName(QString::fromStdString(m_name));
    QGuiApplication::setDesktopFileName(QString::fromStdString(m_desktopId));
    if (int exitCode = 0; m_onePerPlace && !ClaimPlace(exitCode)) {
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
    m_place.reset();
    m_mainWindow.reset();
    return result;
}

void TApplication::ServeOnePerPlace(const std::string& document,
                                    std::function<void(const std::string&)> onOtherStart)
{
    m_onePerPlace = true;
    m_placeDocument = document;
    m_onOtherStart = std::move(onOtherStart);
}

bool TApplication::ClaimPlace(int& exitCode)
{
    m_place = std::make_unique<TSingleInstance>(TSingleInstance::NameForHere());
    std::string error;
    switch (m_place->ClaimPlace(error)) {
    case TSingleInstance::Claim::Second:
        if (m_place->HandOver(TSingleInstance::RequestFor(m_placeDocument), error)) {
            exitCode = 0;
        } else {
            std::cerr << m_name << ": " << error << '\n';
            exitCode = 1;
        }
        m_place.reset();
        return false;
    case TSingleInstance::Claim::Alone:
        std::cerr << m_name << ": " << error << "; running on its own\n";
        m_place.reset();
        return true;
    case TSingleInstance::Claim::First:
        m_place->OnRequest([this] { BringToFront(); },
                           [this](const TSingleInstance::Request& request) {
                               if (m_onOtherStart) {
                                   m_onOtherStart(request.document);
                               }
                           });
        return true;
    }
    return true;
}

void TApplication::BringToFront()
{
    // While a dialog runs it is the window to answer, and it stays above the frame anyway.
    QWidget* window = QApplication::activeModalWidget();
    if (window == nullptr) {
        window = framework::WidgetOf(m_mainWindow.get());
    }
    if (window == nullptr) {
        return;
    }
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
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
    return size <= 0 ? 0 : ::LoadString(id, buffer, static_cast<size_t>(size));
}
