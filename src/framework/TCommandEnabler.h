#pragma once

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
    bool WasHandled() const { return m_handled; }

private:
    int m_id;
    bool m_enabled = true;
    bool m_handled = false;
};
