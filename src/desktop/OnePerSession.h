// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/TSingleInstance.h"
#include "framework/TApplication.h"

#include <functional>
#include <memory>
#include <string>

namespace desktop {

// One program per user session, on the session bus under the application's DesktopId. Before
// any window exists it looks for a program already running in the session: if there is one,
// this start hands document over ("" for none) and ends, with 0 once that one took it and 1
// when it did not answer. Otherwise this program serves the later starts and the desktop's own
// requests (org.freedesktop.Application): each brings the main window to the front, then
// reaches onOtherStart with its document as an absolute name ("" for none), never while a
// modal dialog or message box runs. Without a session bus each start runs on its own.
class OnePerSession : public TSessionClaim
{
public:
    // Made before Qt starts: Qt takes the desktop's startup id out of the environment.
    OnePerSession(TApplication& app, const std::string& document,
                  std::function<void(const std::string&)> onOtherStart);
    ~OnePerSession() override;

    // How long a later start waits for the answer of the program running; 3 s unless set.
    void SetHandOverTimeout(int answerMs) { m_handOverMs = answerMs; }

    void Begin() override;
    bool Settle(int& exitCode) override;

private:
    TApplication& m_app;
    int m_handOverMs = 3000;
    TSingleInstance::Request m_startRequest; // what a later start hands over
    std::function<void(const std::string&)> m_onOtherStart;
    std::unique_ptr<TSingleInstance> m_session;
};

} // namespace desktop
