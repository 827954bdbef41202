// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/TOpenSaveDialog.h"
#include "framework/UiSeam.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class TDialog;
class TWindow;

// The test side of the seam: answers modal questions from a script and records what would have
// been shown. Installs itself for its lifetime. Only tests include this header.
class ScriptedSeam : public UiSeam
{
public:
    struct Shown
    {
        enum class Kind
        {
            MessageBox,
            Dialog,
            Help,
            OpenFile, // a file dialog: text is the name it handed back, file its record as given
            SaveFile,
            Notification, // text is the summary, caption the body, result its number
        };
        Kind kind;
        std::string text;    // message text, or the dialog's caption as it stood when it ended
        std::string caption; // message caption; the help file for help; a notification's body
        unsigned style = 0;  // message style; the help command for help
        bool customLook = false;
        int resourceId = 0; // dialog resource
        unsigned long helpData = 0;
        int result = 0;
        TOpenSaveDialog::TData file = {};
    };
    // Acts on the dialog while it runs (its controls exist and SetupWindow has run) and returns
    // the button to press: IDOK goes through CanClose and the transfer as a click on OK would;
    // 0 presses nothing (the step ended the dialog itself, or it must stay open).
    using DialogStep = std::function<int(TDialog&)>;

    ScriptedSeam();
    ~ScriptedSeam() override;

    void AnswerMessage(int answer) { m_answers.push_back(answer); }
    void OnDialog(DialogStep step) { m_steps.push_back(std::move(step)); }
    // The next file dialog ends with result; on IDOK it hands back name as the user typed it,
    // completed with the record's default extension as the dialog would.
    void AnswerFile(int result, std::string name = "")
    {
        m_files.push_back({result, std::move(name)});
    }
    void RefuseTimers(bool refuse) { m_refuseTimers = refuse; }
    void RefuseKillTimer(bool refuse) { m_refuseKill = refuse; }

    const std::vector<Shown>& History() const { return m_history; }
    std::vector<Shown> Messages() const;
    std::vector<Shown> Notifications() const;
    // The notifications withdrawn so far, by number, in order.
    const std::vector<unsigned>& Withdrawn() const { return m_withdrawn; }
    // The labels of a notification's actions, and pressing one of them as the desktop would;
    // false when the notification has been withdrawn or has no such action.
    std::vector<std::string> NotificationActions(unsigned notification) const;
    bool PressNotificationAction(unsigned notification, const std::string& label);
    void ClearHistory() { m_history.clear(); }
    // Questions that came without an answer in the script, and answers never asked for.
    std::vector<std::string> Problems() const;

    bool TimerActive(const TWindow& window, unsigned timerId) const;
    int TimerSets() const { return m_timerSets; }
    int TimerKills() const { return m_timerKills; }
    // Delivers one expiry to every active timer, as one second of the message loop would.
    void FireTimers();
    // What happened, in order: "set 1234", "kill 1234", "message <text>", "dialog <id>",
    // "open file", "save file", "notify <summary>", "withdraw <summary>".
    const std::vector<std::string>& Events() const { return m_events; }

    int MessageBox(const TWindow* owner, const std::string& text, const std::string& caption,
                   unsigned style) override;
    int ExecuteDialog(TDialog& dialog) override;
    int ExecuteFileDialog(TOpenSaveDialog& dialog) override;
    unsigned SetTimer(TWindow& window, unsigned timerId, unsigned milliseconds) override;
    bool KillTimer(TWindow& window, unsigned timerId) override;
    bool ShowHelp(const TWindow* owner, const std::string& helpFile, unsigned command,
                  unsigned long data) override;
    unsigned ShowNotification(const TWindow* owner, const std::string& summary,
                              const std::string& body,
                              std::vector<NotificationAction> actions) override;
    void WithdrawNotification(unsigned notification) override;
    void WindowDestroyed(TWindow& window) override;
    // While a scripted dialog's step runs.
    bool ModalRunGoingOn() const override { return m_modalDepth > 0; }

private:
    std::deque<int> m_answers;
    std::deque<DialogStep> m_steps;
    std::deque<std::pair<int, std::string>> m_files;
    std::vector<Shown> m_history;
    std::vector<std::string> m_problems;
    std::vector<std::string> m_events;
    // Every notification shown, by number - 1: its summary and its actions while it is up.
    std::vector<std::pair<std::string, std::vector<NotificationAction>>> m_notifications;
    std::vector<unsigned> m_withdrawn;
    std::map<std::pair<const TWindow*, unsigned>, unsigned> m_timers;
    bool m_refuseTimers = false;
    bool m_refuseKill = false;
    int m_timerSets = 0;
    int m_timerKills = 0;
    int m_modalDepth = 0;
};

// Acts as the user clicking the control (button, radio button, check box) of a running dialog.
void ClickControl(TDialog& dialog, int controlId);
