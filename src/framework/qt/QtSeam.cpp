// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/UiSeam.h"

#include "framework/DesktopNotification.h"
#include "framework/TDialog.h"
#include "framework/TOpenSaveDialog.h"
#include "framework/WinHelp.h"
#include "framework/WinTypes.h"
#include "framework/qt/DesktopHooks.h"
#include "framework/qt/FileDialogs.h"
#include "framework/qt/HelpViewer.h"
#include "framework/qt/MessageBoxes.h"
#include "framework/qt/ModalRun.h"
#include "framework/qt/Text.h"
#include "framework/qt/WindowImpl.h"

#include <QDialog>

namespace {

class QtSeam : public UiSeam
{
public:
    int MessageBox(const TWindow* owner, const std::string& text, const std::string& caption,
                   unsigned style) override
    {
        QWidget* parent = framework::WidgetOf(owner);
        const QString shownText = framework::FromAnsi(text);
        const QString shownCaption = framework::FromAnsi(caption);
        return CustomMessageBoxes()
                   ? framework::ShowCustomMessageBox(parent, shownText, shownCaption, style)
                   : framework::ShowSystemMessageBox(parent, shownText, shownCaption, style);
    }

    int ExecuteDialog(TDialog& dialog) override
    {
        dialog.BeginModal();
        dialog.Create();
        if (!dialog.HasEnded()) {
            if (auto* window = qobject_cast<QDialog*>(framework::WidgetOf(&dialog))) {
                window->exec();
            }
            if (!dialog.HasEnded()) {
                dialog.EndModal(IDCANCEL);
            }
        }
        const int result = dialog.Result();
        dialog.Destroy();
        return result;
    }

    int ExecuteFileDialog(TOpenSaveDialog& dialog) override
    {
        return framework::RunFileDialog(framework::WidgetOf(dialog.Parent()), dialog);
    }

    bool ModalRunGoingOn() const override { return framework::ModalRunGoingOn(); }

    unsigned SetTimer(TWindow& window, unsigned timerId, unsigned milliseconds) override
    {
        if (framework::WidgetOf(&window) == nullptr || timerId == 0) {
            return 0;
        }
        std::unique_ptr<QTimer>& timer = window.Impl().timers[timerId];
        if (timer == nullptr) {
            timer = std::make_unique<QTimer>();
            TWindow* target = &window;
            QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [target, timerId] {
                target->Respond({WindowEvent::Kind::Timer, static_cast<int>(timerId)});
            });
        }
        timer->start(static_cast<int>(milliseconds));
        return timerId;
    }

    bool KillTimer(TWindow& window, unsigned timerId) override
    {
        const auto found = window.Impl().timers.find(timerId);
        if (found == window.Impl().timers.end() || !found->second->isActive()) {
            return false;
        }
        found->second->stop();
        return true;
    }

    bool ShowHelp(const TWindow* owner, const std::string& helpFile, unsigned command,
                  unsigned long data) override
    {
        if (command != HELP_CONTEXT) {
            return command == HELP_QUIT;
        }
        return framework::ShowHelpTopic(framework::WidgetOf(owner),
                                        QString::fromStdString(helpFile), data);
    }

    unsigned ShowNotification(const TWindow* owner, const std::string& summary,
                              const std::string& body,
                              std::vector<NotificationAction> actions) override
    {
        std::vector<framework::NotificationButton> shown;
        for (NotificationAction& action : actions) {
            shown.push_back({framework::Translated(action.label), std::move(action.invoked)});
        }
        return framework::SendNotificationFromDesktop(framework::WidgetOf(owner),
                                                      framework::FromAnsi(summary),
                                                      framework::FromAnsi(body), std::move(shown));
    }

    void WithdrawNotification(unsigned notification) override
    {
        framework::WithdrawNotificationFromDesktop(notification);
    }

    void WindowDestroyed(TWindow& window) override
    {
        for (auto& [id, timer] : window.Impl().timers) {
            timer->stop();
        }
    }
};

UiSeam* g_installed = nullptr;
bool g_customMessageBoxes = false;

} // namespace

UiSeam& CurrentSeam()
{
    static QtSeam qtSeam;
    return g_installed != nullptr ? *g_installed : qtSeam;
}

void InstallSeam(UiSeam* seam)
{
    g_installed = seam;
}

void SetCustomMessageBoxes(bool custom)
{
    g_customMessageBoxes = custom;
}

bool CustomMessageBoxes()
{
    return g_customMessageBoxes;
}

bool WinHelp(const TWindow* window, const char* helpFile, unsigned command, unsigned long data)
{
    return CurrentSeam().ShowHelp(window, helpFile == nullptr ? "" : helpFile, command, data);
}

unsigned ShowDesktopNotification(const TWindow* owner, const char* summary, const char* body,
                                 std::vector<NotificationAction> actions)
{
    return CurrentSeam().ShowNotification(owner, summary == nullptr ? "" : summary,
                                          body == nullptr ? "" : body, std::move(actions));
}

void WithdrawDesktopNotification(unsigned notification)
{
    CurrentSeam().WithdrawNotification(notification);
}
