// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/ResponseTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace framework {
struct WindowImpl;
}

// The base of everything on screen. A window owns the child window objects created with it as
// parent; deleting a child early is allowed and removes it from its parent. Text is Windows-1252.
class TWindow
{
public:
    struct TAttr
    {
        uint32_t Style = 0;
        int Id = 0;
    };

    explicit TWindow(TWindow* parent, int id = 0);
    virtual ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    TWindow* Parent() const { return m_parent; }
    int GetId() const { return Attr.Id; }
    // The child window object with this control id, or nullptr.
    TWindow* ChildWithId(int id) const;
    const std::vector<TWindow*>& Children() const { return m_children; }

    // Whether the window exists on screen (created and not yet destroyed).
    bool IsWindow() const;

    virtual void SetWindowText(const char* text);
    virtual std::string GetWindowText() const;
    // Copies at most size - 1 characters and terminates; returns the length copied.
    int GetWindowText(char* buffer, int size) const;
    void EnableWindow(bool enable);
    bool IsWindowEnabled() const;

    int MessageBox(const char* text, const char* caption, unsigned style) const;
    // 0 when the timer could not be set, as the system reports it.
    unsigned SetTimer(unsigned timerId, unsigned milliseconds);
    bool KillTimer(unsigned timerId);
    int LoadString(int id, char* buffer, int size) const;

    // Feeds one event through the window's response table; true when something took it.
    virtual bool Respond(const WindowEvent& event);

    TAttr Attr;

    framework::WindowImpl& Impl() const { return *m_impl; }

protected:
    // The text the window shows before it exists, or keeps for when it does.
    std::string m_text;

private:
    TWindow* m_parent;
    std::vector<TWindow*> m_children;
    std::unique_ptr<framework::WindowImpl> m_impl;
};
