// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/ModuleResources.h"

#include <memory>
#include <string>

class TFrameWindow;

// What the application asks of the user's session before its first window: whether this start
// runs, or hands itself to a program that runs already (desktop/OnePerSession.h is the one).
class TSessionClaim
{
public:
    virtual ~TSessionClaim() = default;
    // Sends the claim as soon as Qt can; its answer comes while the program sets up.
    virtual void Begin() = 0;
    // Decides, before any window exists: false when the program must end at once with
    // exitCode.
    virtual bool Settle(int& exitCode) = 0;
};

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

    // One program per user session, as claim decides: Run asks it before any window exists,
    // and drops it once the main window has closed, so that no later start reaches a window
    // that is going away.
    void ServeOnePerSession(std::unique_ptr<TSessionClaim> claim);

private:
    std::string m_name;
    std::string m_desktopId;
    std::unique_ptr<TFrameWindow> m_mainWindow;
    std::unique_ptr<TSessionClaim> m_session;
};
