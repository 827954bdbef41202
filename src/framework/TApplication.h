// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/ModuleResources.h"
#include "framework/TSingleInstance.h"

#include <functional>
#include <memory>
#include <string>

class TFrameWindow;

// The program: its name, its main window and the message loop.
class TApplication
{
public:
    // Installs the program's resources for every window (SetModuleResources); their title is
    // the program's name. desktopId is the name of the program's desktop entry without
    // ".desktop": the desktop matches the windows and notifications to that entry, its name and
    // its icon by it.
    explicit TApplication(const ModuleResources& resources, const char* desktopId = "");
    virtual ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // InitMainWindow, then creates the main window and runs the message loop until it closes.
    // Returns the program's exit code.
    int Run();

    // Creates the main window and hands it over with SetMainWindow.
    virtual void InitMainWindow() = 0;
    void SetMainWindow(TFrameWindow* frame);
    TFrameWindow* GetMainWindow() const { return m_mainWindow.get(); }

    // The 3-D look is Qt's own; the call stays so start-up reads as it always has.
    void EnableCtl3d(bool enable = true);
    // Message boxes in the custom-control (grey dialog) look instead of the system's.
    void EnableBWCC(bool enable = true, unsigned language = 0);
    bool BWCCEnabled() const;

    int LoadString(int id, char* buffer, int size) const;
    const std::string& Name() const { return m_name; }
    const std::string& DesktopId() const { return m_desktopId; }

    // One program per user session, on the session bus under DesktopId. Run then looks, before
    // any window exists, for a program already running in the session: if there is one, it
    // hands document over ("" for none) and ends, with 0 once that one took it and 1 when it
    // did not answer. Otherwise this program serves the later starts and the desktop's own
    // requests (org.freedesktop.Application): each brings the main window to the front, then
    // reaches onOtherStart with its document as an absolute name ("" for none), never while a
    // modal dialog or message box runs. Without a session bus each start runs on its own.
    void ServeOnePerSession(const std::string& document,
                            std::function<void(const std::string&)> onOtherStart);
    // How long a later start waits for the answer of the program running; 3 s unless set.
    void SetHandOverTimeout(int answerMs) { m_handOverMs = answerMs; }

private:
    // Sends the claim of the session, when this program serves one per session; its answer is
    // read by ClaimSession.
    void BeginClaim();
    // false when Run must end at once with exitCode.
    bool ClaimSession(int& exitCode);

    std::string m_name;
    std::string m_desktopId;
    std::unique_ptr<TFrameWindow> m_mainWindow;
    bool m_onePerSession = false;
    int m_handOverMs = 3000;
    TSingleInstance::Request m_startRequest; // what a later start hands over
    std::function<void(const std::string&)> m_onOtherStart;
    std::unique_ptr<TSingleInstance> m_session;
};
