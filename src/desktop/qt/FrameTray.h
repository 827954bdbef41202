// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QDBusServiceWatcher;
class QSystemTrayIcon;
class TFrameWindow;

namespace desktop {

// A frame's icon in the desktop's tray, where the desktop has one (a StatusNotifierItem host,
// or an X11 system tray): a click shows or hides the frame, which goes on running hidden; its
// menu shows or hides the frame (its first item says which), sends the About command to the client, or closes as every other way of
// closing does. While a modal dialog runs, each of them brings that dialog to the front instead.
class FrameTray : public QObject
{
public:
    FrameTray(TFrameWindow& frame, const QIcon& icon, const QString& title, int aboutCommand);
    ~FrameTray() override;

    // Kept for an icon that appears later, when the desktop's tray does.
    void SetToolTip(const QString& text);
    // An item of the program's own above About while label is not empty; chosen, it calls
    // chosen, also while a modal dialog runs.
    void SetExtraAction(const QString& label, std::function<void()> chosen);
    QSystemTrayIcon* Icon() const { return m_icon.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowWhenThereIsATray();
    void KeepClicksOnTheIconWhileADialogRuns();
    void BelongToTheDialogThatBlocks(QWidget& iconWindow);
    bool WindowShown() const;
    void NameShowOrHide();
    void Click();
    void About();
    void Exit();
    QWidget* Window() const;

    TFrameWindow& m_frame;
    QIcon m_picture;
    int m_aboutCommand;
    QString m_title;
    QAction* m_showOrHide = nullptr; // "&Show Datelark" or "&Hide Datelark"
    QString m_toolTip;
    QMenu m_menu;
    QAction* m_about = nullptr;
    QAction* m_extra = nullptr;
    std::function<void()> m_extraChosen;
    std::unique_ptr<QSystemTrayIcon> m_icon;
    std::unique_ptr<QDBusServiceWatcher> m_trayWatcher;
};

} // namespace desktop
