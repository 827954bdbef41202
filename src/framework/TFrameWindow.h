#pragma once

#include "framework/TWindow.h"

class TDialog;

// A top-level window around one client dialog, with the menu bar and the icon.
class TFrameWindow : public TWindow
{
public:
    // The frame takes ownership of the client.
    TFrameWindow(TWindow* parent, const char* title, TDialog* client, bool shrinkToClient);
    ~TFrameWindow() override;

    void AssignMenu(int menuResourceId);
    void SetIcon(int iconResourceId);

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
};
