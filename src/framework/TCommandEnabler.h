// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>

// Handed to a command enabler while a menu is about to show.
class TCommandEnabler
{
public:
    explicit TCommandEnabler(int id) : m_id(id) {}
    int GetId() const { return m_id; }
    void Enable(bool enable = true)
    {
        m_enabled = enable;
        m_handled = true;
    }
    bool IsEnabled() const { return m_enabled; }
    // For an item that is on or off (a check mark beside it).
    void SetCheck(bool checked)
    {
        m_checkable = true;
        m_checked = checked;
    }
    bool IsCheckable() const { return m_checkable; }
    bool IsChecked() const { return m_checked; }
    bool WasHandled() const { return m_handled; }

    // For an item whose text the program decides as the menu opens (a recent book): the text
    // to show ('&' marks the mnemonic), or Hide to leave the item out of the menu.
    void SetText(std::string text)
    {
        m_text = std::move(text);
        m_hasText = true;
        m_shown = true;
    }
    void Hide() { m_shown = false; }
    bool HasText() const { return m_hasText; }
    const std::string& Text() const { return m_text; }
    bool IsShown() const { return m_shown; }

private:
    int m_id;
    bool m_enabled = true;
    bool m_handled = false;
    bool m_checkable = false;
    bool m_checked = false;
    std::string m_text;
    bool m_hasText = false;
    bool m_shown = true;
};
