// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/OnePerSession.h"

#include "desktop/qt/Activation.h"
#include "framework/TFrameWindow.h"
#include "framework/qt/WindowImpl.h"

#include <QGuiApplication>
#include <QString>

#include <iostream>
#include <utility>

namespace desktop {

// Decides whether this start goes on running or passes its request to the program that already
// holds the session's name. Settle claims the name through m_session and, when another program has
// it, hands over the request built here. It returns true to go on running, and false to end with
// the exitCode it has set; on true exitCode is left untouched. Begin has to come before each
// claim, since it makes the session that the claim uses.
OnePerSession::OnePerSession(TApplication& app, const std::string& document,
                             std::function<void(const std::string&)> onOtherStart)
    : m_app(app), m_startRequest(TSingleInstance::RequestFor(document)),
      m_onOtherStart(std::move(onOtherStart))
{
}

OnePerSession::~OnePerSession() = default;

bool OnePerSession::Settle(int& exitCode)
{
    std::string error;
    // A first that ends while a later start asks it leaves the session to be claimed again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Makes a new session on a retry, as the previous attempt dropped its own.
        Begin();
        switch (m_session->ClaimSession(error)) {
        case TSingleInstance::Claim::First:
            // The first callback runs as soon as a request arrives, even during a modal dialog;
            // the second waits until no modal run is on. A request that came before this call is
            // kept and reaches the second one.
            m_session->OnRequest(
                [this](const TSingleInstance::Request& arrived) {
                    BringToFront(framework::WidgetOf(m_app.GetMainWindow()),
                                 {QString::fromStdString(arrived.activationToken),
                                  QString::fromStdString(arrived.startupId)});
                },
                [this](const TSingleInstance::Request& arrived) {
                    if (m_onOtherStart) {
                        m_onOtherStart(arrived.document);
                    }
                });
            return true;
        case TSingleInstance::Claim::Alone:
            std::cerr << m_app.Name() << ": " << error << "; running on its own\n";
            m_session.reset();
            return true;
        case TSingleInstance::Claim::Second:
            break;
        }
        const TSingleInstance::Handed handed = m_session->HandOver(m_startRequest, error);
        // Dropped whatever the answer, so that another attempt claims the name afresh.
        m_session.reset();
        if (handed == TSingleInstance::Handed::Taken) {
            // Wayland lets the running one come to the front only with a token from the desktop.
            if (m_startRequest.activationToken.empty() &&
                QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
                std::cerr << m_app.Name() << ": the " << m_app.Name()
                          << " already running could not be brought to the front: the desktop "
                             "gave this start no activation token\n";
            }
            exitCode = 0;
            return false;
        }
        // Only a holder that has gone is worth another attempt; here HandOver has already filled
        // error.
        if (handed == TSingleInstance::Handed::Failed) {
            break;
        }
        // HandOver sets no text in this case, so after the third attempt this is what gets
        // printed.
        error = "the " + m_app.Name() + " already running ended while it was asked";
    }
    std::cerr << m_app.Name() << ": " << error << '\n';
    exitCode = 1;
    return false;
}

void OnePerSession::Begin()
{
    if (m_session == nullptr) {
        m_session = std::make_unique<TSingleInstance>(m_app.DesktopId());
        m_session->SetTimeout(m_handOverMs);
        // Sends the name request without waiting; ClaimSession collects the answer later.
        m_session->BeginClaim();
    }
}

} // namespace desktop
