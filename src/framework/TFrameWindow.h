// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/TWindow.h"

#include <functional>
#include <memory>
#include <string>

class TDialog;
namespace framework {
class TrayIcon;
}

// A top-level window around one client dialog, with the menu bar and the icon.
class TFrameWindow : public TWindow
{
public:
    // The frame takes ownership of the client.
    TFrameWindow(TWindow* parent, const char* title, TDialog* client, bool shrinkToClient);
    ~TFrameWindow() override;

    void AssignMenu(int menuResourceId);
    void SetIcon(int iconResourceId);
    // An icon in the desktop's tray while the frame exists, where the desktop has a tray: a
    // click shows or hides the frame (hidden, the program goes on running), and its menu shows
    // the frame, sends aboutCommand to the client or closes the frame as every other way does.
    void UseTrayIcon(int aboutCommand);
    // The tray icon's tooltip (Windows-1252), also for an icon that appears later.
    void SetTrayToolTip(const char* text);
    // One item of the program's own in the tray's menu, above About, while it is set: label
    // (Windows-1252, '&' marks the mnemonic) and what choosing it does, even while a modal
    // dialog runs. An empty label takes it away.
    void SetTrayAction(const char* label, std::function<void()> action);
    // The label of that item, "" while there is none; for tests.
    std::string TrayActionLabel() const { return m_trayActionLabel; }
    // Chooses that item as the tray's menu would; false while there is none.
    bool ChooseTrayAction();

    // Creates and shows the frame, then its client (whose SetupWindow runs then).
    void Create();
    TDialog* GetClientWindow() const { return m_client; }

    // One close attempt: the client's CanClose is asked once; true when the frame closed.
    bool TryClose();
    // The same question without closing the window: the window's own close event asks it.
    bool AgreeToClose();
    // The client closed itself (Quit, Exit): the frame follows without asking again.
    void ClientClosed();

    // Shows the menu's popup whose item holds command: its enablers are asked, as when the user
    // opens it. Returns whether the item is enabled afterwards, or false when no item has it.
    bool IsMenuItemEnabled(int command);

private:
    TDialog* m_client;
    bool m_shrinkToClient;
    int m_menuId = 0;
    int m_iconId = 0;
    bool m_closing = false;
    int m_trayAboutCommand = 0; // 0: no tray icon
    std::string m_trayToolTip;
    std::string m_trayActionLabel;
    std::function<void()> m_trayAction;
    std::unique_ptr<framework::TrayIcon> m_tray;
};
