// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TDialog.h"
#include "framework/TestHooks.h"
#include "framework/WinTypes.h"

#include <string>

ScriptedSeam::ScriptedSeam()
{
    InstallSeam(this);
}

ScriptedSeam::~ScriptedSeam()
{
    InstallSeam(nullptr);
}

std::vector<ScriptedSeam::Shown> ScriptedSeam::Messages() const
{
    std::vector<Shown> messages;
    for (const Shown& shown : m_history) {
        if (shown.kind == Shown::Kind::MessageBox) {
            messages.push_back(shown);
        }
    }
    return messages;
}

std::vector<ScriptedSeam::Shown> ScriptedSeam::Notifications() const
{
    std::vector<Shown> notifications;
    for (const Shown& shown : m_history) {
        if (shown.kind == Shown::Kind::Notification) {
            notifications.push_back(shown);
        }
    }
    return notifications;
}

std::vector<std::string> ScriptedSeam::Problems() const
{
    std::vector<std::string> problems = m_problems;
    if (!m_answers.empty()) {
        problems.push_back(std::to_string(m_answers.size()) + " message answers never asked for");
    }
    if (!m_steps.empty()) {
        problems.push_back(std::to_string(m_steps.size()) + " dialog steps never run");
    }
    if (!m_files.empty()) {
        problems.push_back(std::to_string(m_files.size()) + " file answers never asked for");
    }
    return problems;
}

int ScriptedSeam::MessageBox(const TWindow* owner, const std::string& text,
                             const std::string& caption, unsigned style)
{
    (void)owner;
    m_events.push_back("message " + text);
    Shown shown{Shown::Kind::MessageBox, text, caption, style, CustomMessageBoxes()};
    if (m_answers.empty()) {
        m_problems.push_back("unanswered message box: " + text);
        shown.result = (style & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
    } else {
        shown.result = m_answers.front();
        m_answers.pop_front();
    }
    m_history.push_back(shown);
    return shown.result;
}

int ScriptedSeam::ExecuteDialog(TDialog& dialog)
{
    m_events.push_back("dialog " + std::to_string(dialog.ResourceId()));
    dialog.BeginModal();
    dialog.Create();
    if (m_steps.empty()) {
        m_problems.push_back("unscripted dialog " + std::to_string(dialog.ResourceId()));
    } else {
        DialogStep step = std::move(m_steps.front());
        m_steps.pop_front();
        if (!dialog.HasEnded()) {
            ++m_modalDepth;
            const int press = step(dialog);
            --m_modalDepth;
            if (press != 0 && !dialog.HasEnded()) {
                ClickControl(dialog, press);
            }
        }
    }
    if (!dialog.HasEnded()) {
        m_problems.push_back("dialog " + std::to_string(dialog.ResourceId()) + " left open");
        dialog.EndModal(IDCANCEL);
    }
    Shown shown{Shown::Kind::Dialog, dialog.GetWindowText(), "", 0, false, dialog.ResourceId()};
    shown.result = dialog.Result();
    m_history.push_back(shown);
    dialog.Destroy();
    return shown.result;
}

int ScriptedSeam::ExecuteFileDialog(TOpenSaveDialog& dialog)
{
    const bool save = dialog.Kind() == FileDialogKind::Save;
    m_events.push_back(save ? "save file" : "open file");
    Shown shown{save ? Shown::Kind::SaveFile : Shown::Kind::OpenFile, "", ""};
    shown.file = dialog.Data;
    if (m_files.empty()) {
        m_problems.push_back(save ? "unanswered save file dialog" : "unanswered open file dialog");
        shown.result = IDCANCEL;
    } else {
        auto [result, name] = std::move(m_files.front());
        m_files.pop_front();
        shown.result = result;
        if (result == IDOK) {
            dialog.Data.FileName = CompleteFileName(name, dialog.Data.DefExt);
            shown.text = dialog.Data.FileName;
        }
    }
    m_history.push_back(shown);
    return shown.result;
}

unsigned ScriptedSeam::SetTimer(TWindow& window, unsigned timerId, unsigned milliseconds)
{
    m_events.push_back("set " + std::to_string(timerId));
    ++m_timerSets;
    if (m_refuseTimers || timerId == 0) {
        return 0;
    }
    m_timers[{&window, timerId}] = milliseconds;
    return timerId;
}

bool ScriptedSeam::KillTimer(TWindow& window, unsigned timerId)
{
    m_events.push_back("kill " + std::to_string(timerId));
    ++m_timerKills;
    const bool existed = m_timers.erase({&window, timerId}) > 0;
    return existed && !m_refuseKill;
}

bool ScriptedSeam::ShowHelp(const TWindow* owner, const std::string& helpFile, unsigned command,
                            unsigned long data)
{
    (void)owner;
    Shown shown{Shown::Kind::Help, "", helpFile, command};
    shown.helpData = data;
    m_history.push_back(shown);
    return true;
}

unsigned ScriptedSeam::ShowNotification(const TWindow* owner, const std::string& summary,
                                        const std::string& body,
                                        std::vector<NotificationAction> actions)
{
    (void)owner;
    m_events.push_back("notify " + summary);
    m_notifications.emplace_back(summary, std::move(actions));
    const auto number = static_cast<unsigned>(m_notifications.size());
    Shown shown{Shown::Kind::Notification, summary, body};
    shown.result = static_cast<int>(number);
    m_history.push_back(shown);
    return number;
}

void ScriptedSeam::WithdrawNotification(unsigned notification)
{
    if (notification == 0 || notification > m_notifications.size()) {
        m_problems.push_back("withdrew notification " + std::to_string(notification) +
                             ", never shown");
        return;
    }
    m_events.push_back("withdraw " + m_notifications[notification - 1].first);
    m_notifications[notification - 1].second.clear();
    m_withdrawn.push_back(notification);
}

std::vector<std::string> ScriptedSeam::NotificationActions(unsigned notification) const
{
    std::vector<std::string> labels;
    if (notification > 0 && notification <= m_notifications.size()) {
        for (const NotificationAction& action : m_notifications[notification - 1].second) {
            labels.push_back(action.label);
        }
    }
    return labels;
}

bool ScriptedSeam::PressNotificationAction(unsigned notification, const std::string& label)
{
    if (notification == 0 || notification > m_notifications.size()) {
        return false;
    }
    for (const NotificationAction& action : m_notifications[notification - 1].second) {
        if (action.label == label && action.invoked) {
            const std::function<void()> invoked = action.invoked;
            invoked();
            return true;
        }
    }
    return false;
}

void ScriptedSeam::WindowDestroyed(TWindow& window)
{
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        it = it->first.first == &window ? m_timers.erase(it) : std::next(it);
    }
}

bool ScriptedSeam::TimerActive(const TWindow& window, unsigned timerId) const
{
    return m_timers.count({&window, timerId}) > 0;
}

void ScriptedSeam::FireTimers()
{
    const auto active = m_timers;
    for (const auto& [key, milliseconds] : active) {
        (void)milliseconds;
        auto* window = const_cast<TWindow*>(key.first);
        window->Respond({WindowEvent::Kind::Timer, static_cast<int>(key.second)});
    }
}
