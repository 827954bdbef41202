// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/TCommandEnabler.h"

#include <initializer_list>
#include <utility>
#include <vector>

// What reaches a window: a command (menu item, button), a command enabler, a notification
// from a child control, or a timer expiry.
struct WindowEvent
{
    enum class Kind
    {
        Command,
        CommandEnable,
        Notify,
        Timer,
    };
    Kind kind;
    int id = 0;   // command id, child control id or timer id
    int code = 0; // notification code
    TCommandEnabler* enabler = nullptr;
};

// A window class's reactions, listed once as data.
template <class T> class ResponseTable
{
public:
    struct Entry
    {
        WindowEvent::Kind kind;
        int id;
        int code;
        void (T::*handler)();
        void (T::*enabler)(TCommandEnabler&);
        void (T::*timer)(unsigned);
    };

    ResponseTable(std::initializer_list<Entry> entries) : m_entries(entries) {}
    // For a table made from rows of the window's own (its commands).
    explicit ResponseTable(std::vector<Entry> entries) : m_entries(std::move(entries)) {}

    // True when an entry took the event.
    bool Dispatch(T& window, const WindowEvent& event) const
    {
        for (const Entry& entry : m_entries) {
            if (entry.kind != event.kind) {
                continue;
            }
            switch (event.kind) {
            case WindowEvent::Kind::Timer:
                (window.*entry.timer)(static_cast<unsigned>(event.id));
                return true;
            case WindowEvent::Kind::CommandEnable:
                if (entry.id == event.id) {
                    (window.*entry.enabler)(*event.enabler);
                    return true;
                }
                break;
            case WindowEvent::Kind::Notify:
                if (entry.id == event.id && entry.code == event.code) {
                    (window.*entry.handler)();
                    return true;
                }
                break;
            case WindowEvent::Kind::Command:
                if (entry.id == event.id) {
                    (window.*entry.handler)();
                    return true;
                }
                break;
            }
        }
        return false;
    }

private:
    std::vector<Entry> m_entries;
};

template <class T> typename ResponseTable<T>::Entry OnCommand(int id, void (T::*handler)())
{
    return {WindowEvent::Kind::Command, id, 0, handler, nullptr, nullptr};
}

template <class T>
typename ResponseTable<T>::Entry OnCommandEnable(int id, void (T::*enabler)(TCommandEnabler&))
{
    return {WindowEvent::Kind::CommandEnable, id, 0, nullptr, enabler, nullptr};
}

template <class T>
typename ResponseTable<T>::Entry OnNotify(int childId, int code, void (T::*handler)())
{
    return {WindowEvent::Kind::Notify, childId, code, handler, nullptr, nullptr};
}

template <class T> typename ResponseTable<T>::Entry OnTimer(void (T::*handler)(unsigned))
{
    return {WindowEvent::Kind::Timer, 0, 0, nullptr, nullptr, handler};
}
