#include "framework/TApplication.h"

#include "framework/TFrameWindow.h"
#include "framework/UiSeam.h"
#include "resources/StringTable.h"

#include <QApplication>
#include <QSessionManager>

namespace {

int g_argc = 1;
char g_arg0[] = "datelark";
char* g_argv[] = {g_arg0, nullptr};

} // namespace

TApplication::TApplication(const char* name) : m_name(name == nullptr ? "" : name) {}

TApplication::~TApplication() = default;

int TApplication::Run()
{
    std::unique_ptr<QApplication> owned;
    if (QApplication::instance() == nullptr) {
        owned = std::make_unique<QApplication>(g_argc, g_argv);
    }
    QApplication::setApplicationName(QString::fromStdString(m_name));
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
    m_mainWindow.reset();
    return result;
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
