// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TFrameWindow.h"

#include "framework/ModuleResources.h"
#include "framework/TDialog.h"
#include "framework/WinTypes.h"
#include "framework/qt/DesktopHooks.h"
#include "framework/qt/ProgramStyle.h"
#include "framework/qt/Text.h"
#include "framework/qt/TitleBar.h"
#include "framework/qt/WindowImpl.h"
#include "text/Catalogue.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace {

constexpr int kTrayDelayMs = 250;

QList<QKeySequence> KeysOf(MenuKey key)
{
    switch (key) {
    case MenuKey::New:
        return QKeySequence::keyBindings(QKeySequence::New);
    case MenuKey::Open:
        return QKeySequence::keyBindings(QKeySequence::Open);
    case MenuKey::Save:
        return QKeySequence::keyBindings(QKeySequence::Save);
    case MenuKey::SaveAs:
        return QKeySequence::keyBindings(QKeySequence::SaveAs);
    case MenuKey::Quit: {
        // Some platforms bind none; Ctrl+Q is what Linux desktops use.
        const QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Quit);
        return keys.isEmpty() ? QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Q)} : keys;
    }
    case MenuKey::Delete:
        // Del alone: X11 adds Ctrl+D, an editor's key that nobody expects to delete an entry.
        return {QKeySequence(Qt::Key_Delete)};
    case MenuKey::None:
        break;
    }
    return {};
}

// Every item the popup's template gives, separators included, in its order: an item the client
// hides is taken out of the popup, so that a screen reader meets no empty item.
constexpr const char* kAllItems = "datelarkAllItems";

QList<QAction*> AllItemsOf(const QMenu& menu)
{
    const QVariant all = menu.property(kAllItems);
    return all.isValid() ? all.value<QList<QAction*>>() : menu.actions();
}

// Asks the client's enablers for every item of the popup, as the old frame did before a menu
// dropped down. Items without an enabler stay enabled.
void UpdateEnablers(QMenu& menu, TDialog& client)
{
    QList<QAction*> shown;
    for (QAction* action : AllItemsOf(menu)) {
        if (action->isSeparator()) {
            // A line stands between items, never first, last or beside another line.
            if (!shown.isEmpty() && !shown.constLast()->isSeparator()) {
                shown.append(action);
            }
            continue;
        }
        const int command = action->data().toInt();
        TCommandEnabler enabler(command);
        client.Respond({WindowEvent::Kind::CommandEnable, command, 0, &enabler});
        action->setEnabled(!enabler.WasHandled() || enabler.IsEnabled());
        if (enabler.IsCheckable()) {
            action->setCheckable(true);
            action->setChecked(enabler.IsChecked());
        }
        if (enabler.HasText()) {
            action->setText(framework::FromAnsi(enabler.Text()));
        }
        if (enabler.IsShown()) {
            shown.append(action);
        }
    }
    if (!shown.isEmpty() && shown.constLast()->isSeparator()) {
        shown.removeLast();
    }
    if (shown != menu.actions()) {
        for (QAction* action : menu.actions()) {
            menu.removeAction(action);
        }
        menu.addActions(shown);
    }
}

// Whether an item of the popup, shown or not, is chosen by the keys.
bool HasKeys(const QMenu& menu, const QKeySequence& keys)
{
    for (const QAction* action : AllItemsOf(menu)) {
        if (action->shortcuts().contains(keys)) {
            return true;
        }
    }
    return false;
}

class FrameWidget : public QMainWindow
{
public:
    explicit FrameWidget(TFrameWindow& owner) : m_owner(owner)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    // Enablers are asked as a menu drops down, and a menu's keys may come at any time: before Qt
    // looks a key of this window up, every item is enabled or greyed as the book now stands, so
    // that Ctrl+S neither saves an unchanged book nor is lost on a changed one.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == this &&
            m_owner.GetClientWindow() != nullptr) {
            const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
            for (QMenu* menu : findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
                if (HasKeys(*menu, pressed)) {
                    UpdateEnablers(*menu, *m_owner.GetClientWindow());
                }
            }
        }
        return QMainWindow::eventFilter(watched, event);
    }

    // F1 is the first item of the Help menu: the help of the main window.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
            for (QMenu* menu : findChildren<QMenu*>()) {
                if (menu->title().remove(QLatin1Char('&')) ==
                        framework::Translated(Catalogue::Mark("&Help")).remove(QLatin1Char('&')) &&
                    !menu->actions().isEmpty()) {
                    menu->actions().first()->trigger();
                    return;
                }
            }
        }
        QMainWindow::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        if (m_owner.AgreeToClose()) {
            event->accept();
            // Other top-level windows (the help viewer) must not keep the program running.
            QCoreApplication::quit();
        } else {
            event->ignore();
        }
    }

private:
    TFrameWindow& m_owner;
};

QMenu* BuildPopup(const PopupTemplate& popup, QWidget* parent, TDialog* client)
{
    // The right-hand mark is no part of the text a translator sees.
    const bool rightHand = popup.text[0] == '\b';
    QString title = framework::Translated(popup.text + (rightHand ? 1 : 0));
    auto* menu = new QMenu(title, parent);
    // A group of items that are all hidden (no recent books yet) leaves no double line.
    menu->setSeparatorsCollapsible(true);
    for (const MenuItemTemplate& item : popup.items) {
        if (item.text == nullptr) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(framework::Translated(item.text));
        action->setData(item.command);
        // Only while the frame is the active window: a key pressed in a dialog is the dialog's.
        action->setShortcuts(KeysOf(item.key));
        action->setShortcutContext(Qt::WindowShortcut);
        const int command = item.command;
        // The action, not the menu, holds the connection: a menu that lets an action go cuts
        // every connection between the two.
        QObject::connect(action, &QAction::triggered, action, [client, command] {
            client->Respond({WindowEvent::Kind::Command, command});
        });
    }
    menu->setProperty(kAllItems, QVariant::fromValue(menu->actions()));
    QObject::connect(menu, &QMenu::aboutToShow, menu,
                     [menu, client] { UpdateEnablers(*menu, *client); });
    return menu;
}

void BuildMenuBar(QMainWindow& window, const MenuTemplate& menu, TDialog* client)
{
    QMenuBar* bar = window.menuBar();
    bool atRightEnd = false;
    for (const PopupTemplate& popup : menu.popups) {
        // Within the one bar, the keyboard and a screen reader reach every popup.
        if (popup.text[0] == '\b' && !atRightEnd) {
            atRightEnd = true;
            // The program sets its style for every window; a frame made without it (in a test)
            // gives the bar its own.
            if (dynamic_cast<framework::ProgramStyle*>(QApplication::style()) == nullptr) {
                auto* style = new framework::ProgramStyle;
                style->setParent(bar);
                bar->setStyle(style);
            }
            bar->addSeparator();
        }
        bar->addMenu(BuildPopup(popup, &window, client));
    }
}

} // namespace

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, TDialog* client, bool shrinkToClient)
    : TWindow(parent, 0), m_client(client), m_shrinkToClient(shrinkToClient)
{
    m_text = title == nullptr ? "" : title;
    Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN;
    if (m_client != nullptr) {
        m_client->SetHostFrame(this);
    }
}

TFrameWindow::~TFrameWindow()
{
    m_tray.reset();
    delete m_client;
    m_client = nullptr;
}

void TFrameWindow::AssignMenu(int menuResourceId)
{
    m_menuId = menuResourceId;
}

void TFrameWindow::SetIcon(int iconResourceId)
{
    m_iconId = iconResourceId;
}

void TFrameWindow::UseTrayIcon(int aboutCommand)
{
    m_trayAboutCommand = aboutCommand;
}

void TFrameWindow::SetTrayToolTip(const char* text)
{
    m_trayToolTip = text == nullptr ? "" : text;
    if (m_tray != nullptr) {
        m_tray->SetToolTip(framework::Translated(m_trayToolTip));
    }
}

void TFrameWindow::SetTrayAction(const char* label, std::function<void()> action)
{
    m_trayActionLabel = label == nullptr ? "" : label;
    m_trayAction = m_trayActionLabel.empty() ? nullptr : std::move(action);
    if (m_tray != nullptr) {
        m_tray->SetExtraAction(framework::Translated(m_trayActionLabel),
                               [this] { ChooseTrayAction(); });
    }
}

bool TFrameWindow::ChooseTrayAction()
{
    if (!m_trayAction) {
        return false;
    }
    // The action may take itself away.
    const std::function<void()> action = m_trayAction;
    action();
    return true;
}

void TFrameWindow::Create()
{
    auto* window = new FrameWidget(*this);
    Impl().widget = window;
    window->setWindowTitle(framework::FromAnsi(m_text));
    if (const MenuTemplate* menu = FindMenuTemplate(m_menuId)) {
        BuildMenuBar(*window, *menu, m_client);
    }
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if ((Attr.Style & WS_MINIMIZEBOX) != 0) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if ((Attr.Style & WS_MAXIMIZEBOX) != 0) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    window->setWindowFlags(flags);
    const bool fixedSize = (Attr.Style & WS_THICKFRAME) == 0 || m_shrinkToClient;
    if (fixedSize) {
        framework::UseOwnTitleBarIfQtOffersMaximize(*window);
    }
    if (m_client != nullptr) {
        m_client->Create();
        window->setCentralWidget(framework::WidgetOf(m_client));
    }
    if (fixedSize) {
        window->layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
    if (m_iconId != 0) {
        framework::SetWindowIconFromDesktop(*window, m_iconId);
    }
    window->show();
    if (m_trayAboutCommand != 0) {
        // A moment after the window is up: finding the desktop's tray asks over the bus and
        // would hold the first paint back by milliseconds.
        QTimer::singleShot(kTrayDelayMs, window, [this, window] {
            m_tray = framework::TrayIconFromDesktop(
                *this, window->windowIcon(), framework::FromAnsi(m_text), m_trayAboutCommand);
            if (m_tray != nullptr) {
                m_tray->SetToolTip(framework::Translated(m_trayToolTip));
                if (!m_trayActionLabel.empty()) {
                    m_tray->SetExtraAction(framework::Translated(m_trayActionLabel),
                                           [this] { ChooseTrayAction(); });
                }
            }
        });
    }
}

bool TFrameWindow::TryClose()
{
    if (!AgreeToClose()) {
        return false;
    }
    // Hidden in the tray, the window still closes, and the program with it.
    if (QWidget* window = framework::WidgetOf(this)) {
        window->close();
    }
    return true;
}

bool TFrameWindow::AgreeToClose()
{
    if (m_closing) {
        return true;
    }
    if (m_client != nullptr && m_client->IsWindow() && !m_client->CanClose()) {
        return false;
    }
    m_closing = true;
    if (m_client != nullptr) {
        m_client->Destroy();
    }
    return true;
}

void TFrameWindow::ClientClosed()
{
    m_closing = true;
    if (QWidget* window = framework::WidgetOf(this)) {
        QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
    }
}

bool TFrameWindow::IsMenuItemEnabled(int command)
{
    auto* window = qobject_cast<QMainWindow*>(framework::WidgetOf(this));
    if (window == nullptr || m_client == nullptr) {
        return false;
    }
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        for (QAction* action : AllItemsOf(*menu)) {
            if (!action->isSeparator() && action->data().toInt() == command) {
                UpdateEnablers(*menu, *m_client);
                return action->isEnabled();
            }
        }
    }
    return false;
}
