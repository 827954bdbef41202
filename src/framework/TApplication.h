#pragma once

#include <memory>
#include <string>

class TFrameWindow;

// The program: its name, its main window and the message loop.
class TApplication
{
public:
    explicit TApplication(const char* name);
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

private:
    std::string m_name;
    std::unique_ptr<TFrameWindow> m_mainWindow;
};
