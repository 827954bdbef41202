// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TDialog.h"

#include "framework/ModuleResources.h"
#include "framework/TFrameWindow.h"
#include "framework/UiSeam.h"
#include "framework/WinTypes.h"
#include "framework/qt/DialogLayout.h"
#include "framework/qt/DialogUnits.h"
#include "framework/qt/GrayLook.h"
#include "framework/qt/Placement.h"
#include "framework/qt/TemplateBuilder.h"
#include "framework/qt/Text.h"
#include "framework/qt/TitleBar.h"
#include "framework/qt/WindowImpl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// F1 asks for the dialog's help, as its Help button does; false for a dialog without one.
bool PressHelpButton(TDialog& dialog)
{
    for (const ControlTemplate& control : dialog.Template().controls) {
        if (control.kind == ControlKind::PushButton && control.text != nullptr &&
            QString::fromLatin1(control.text).remove(QLatin1Char('&')) == QStringLiteral("Help")) {
            dialog.ChildNotify(control.id, BN_CLICKED);
            return true;
        }
    }
    return false;
}

bool IsHelpKey(const QKeyEvent& event)
{
    return event.key() == Qt::Key_F1 && event.modifiers() == Qt::NoModifier;
}

// A modal dialog's window: the close box and Escape arrive as Cancel, as the old dialogs had it.
class DialogWidget : public framework::GrayDialog
{
public:
    DialogWidget(QWidget* parent, TDialog& owner) : GrayDialog(parent), m_owner(owner) {}

    void reject() override { m_owner.Respond({WindowEvent::Kind::Command, IDCANCEL}); }
    void accept() override { m_owner.Respond({WindowEvent::Kind::Command, IDOK}); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (IsHelpKey(*event) && PressHelpButton(m_owner)) {
            return;
        }
        GrayDialog::keyPressEvent(event);
    }

private:
    TDialog& m_owner;
};

// A modeless dialog's window: the close box and Escape arrive as Cancel, as for a modal one.
class ModelessWidget : public framework::GrayWidget
{
public:
    ModelessWidget(QWidget* parent, TDialog& owner) : GrayWidget(parent), m_owner(owner) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The dialog decides; when it agrees, its Destroy hides the window.
        event->ignore();
        m_owner.Respond({WindowEvent::Kind::Command, IDCANCEL});
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            m_owner.Respond({WindowEvent::Kind::Command, IDCANCEL});
            return;
        }
        if (IsHelpKey(*event) && PressHelpButton(m_owner)) {
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    TDialog& m_owner;
};

Qt::WindowFlags CaptionFlags(uint32_t style)
{
    return Qt::CustomizeWindowHint | Qt::WindowTitleHint |
           ((style & WS_SYSMENU) != 0 ? Qt::WindowCloseButtonHint : Qt::WindowType(0));
}

[[noreturn]] void Fail(const char* what, int id)
{
    std::fprintf(stderr, "%s: %s %d\n", GetModuleResources().programName, what, id);
    std::abort();
}

} // namespace

TDialog::TDialog(TWindow* parent, int resourceId)
    : TWindow(parent, 0), m_resourceId(resourceId), m_template(FindDialogTemplate(resourceId))
{
    if (m_template == nullptr) {
        Fail("no dialog template with id", resourceId);
    }
    Attr.Style = m_template->style;
    m_text = m_template->caption;
}

TDialog::~TDialog()
{
    Destroy();
}

void TDialog::BeginModal()
{
    m_modal = true;
    m_modeless = false;
    m_ended = false;
    m_result = 0;
}

int TDialog::Execute()
{
    return CurrentSeam().ExecuteDialog(*this);
}

void TDialog::Create()
{
    QWidget* parentWidget = nullptr;
    if (m_hostFrame != nullptr) {
        parentWidget = framework::WidgetOf(m_hostFrame);
    } else if (Parent() != nullptr) {
        parentWidget = framework::WidgetOf(Parent());
    }
    QWidget* widget = nullptr;
    if (m_modal) {
        auto* dialog = new DialogWidget(parentWidget, *this);
        dialog->setWindowFlags(Qt::Dialog | CaptionFlags(m_template->style));
        dialog->setModal(true);
        widget = dialog;
    } else if (m_modeless) {
        auto* window = new ModelessWidget(parentWidget, *this);
        window->setWindowFlags(Qt::Window | CaptionFlags(m_template->style));
        widget = window;
    } else {
        widget = new framework::GrayWidget(parentWidget);
    }
    widget->setFont(framework::DialogFont(m_template->fontName, m_template->pointSize));
    if (std::strcmp(m_template->className, "BorDlg_Gray") == 0) {
        framework::ApplyGrayLook(*widget);
    } else {
        widget->setPalette(QApplication::palette());
    }
    const framework::BaseUnits base = framework::BaseUnitsOf(widget->font());
    const QRect frame = framework::DialogUnitsToPixels(base, m_template->x, m_template->y,
                                                       m_template->w, m_template->h);
    widget->setFixedSize(frame.size());
    framework::RememberTemplateSize(*widget, frame.size());
    widget->setWindowTitle(framework::Translated(m_text));
    if (widget->isWindow()) {
        framework::UseOwnTitleBarIfQtOffersMaximize(*widget);
    }
    Impl().widget = widget;
    for (const auto& [id, control] : framework::BuildControls(*m_template, *widget, *this)) {
        Impl().controls[id] = control;
    }
    SetupWindow();
    if (QWidget* built = Impl().widget.data()) {
        framework::MakeRoomForTexts(*built);
    }
}

void TDialog::CreateModeless()
{
    if (QWidget* window = Impl().widget.data()) {
        window->raise();
        window->activateWindow();
        return;
    }
    m_modal = false;
    m_modeless = true;
    Create();
    if (QWidget* window = Impl().widget.data()) {
        // Beside the window it belongs to, where a person looks, rather than where the window
        // system puts a new window (a corner of the screen, without a window manager).
        // A parent hidden in the tray keeps the place it had.
        if (QWidget* parent = window->parentWidget(); parent != nullptr) {
            framework::PlaceWindowBeside(*window, *parent);
        }
        window->show();
    }
}

void TDialog::Destroy()
{
    if (Impl().widget == nullptr) {
        return;
    }
    CurrentSeam().WindowDestroyed(*this);
    QWidget* widget = Impl().widget.data();
    Impl().widget = nullptr;
    Impl().controls.clear();
    widget->hide();
    // The window may be going away from inside one of its own buttons' handlers.
    widget->deleteLater();
}

void TDialog::SetupWindow()
{
    AttachControls();
    TransferData(TransferDirection::SetData);
}

void TDialog::AttachControls()
{
    for (TWindow* child : Children()) {
        auto* control = dynamic_cast<TControl*>(child);
        if (control == nullptr) {
            continue;
        }
        const auto found = Impl().controls.find(control->GetId());
        if (found == Impl().controls.end()) {
            std::fprintf(stderr, "%s: dialog %d has no control %d\n",
                         GetModuleResources().programName, m_resourceId, control->GetId());
            std::abort();
        }
        for (const ControlTemplate& item : m_template->controls) {
            if (item.id == control->GetId()) {
                control->Attr.Style = item.style;
            }
        }
        control->Impl().widget = found->second;
        control->Attached();
    }
}

bool TDialog::CanClose()
{
    return true;
}

void TDialog::CloseWindow(int result)
{
    if (!CanClose()) {
        return;
    }
    if (m_modal) {
        if (result == IDOK) {
            TransferData(TransferDirection::GetData);
        }
        EndModal(result);
        return;
    }
    Destroy();
    if (m_hostFrame != nullptr) {
        m_hostFrame->ClientClosed();
    }
}

void TDialog::EndModal(int result)
{
    m_result = result;
    m_ended = true;
    if (auto* dialog = qobject_cast<QDialog*>(Impl().widget.data())) {
        dialog->QDialog::done(result);
    }
}

void TDialog::TransferData(TransferDirection direction)
{
    for (TWindow* child : Children()) {
        if (auto* control = dynamic_cast<TControl*>(child)) {
            control->Transfer(direction);
        }
    }
}

void TDialog::CmOk()
{
    CloseWindow(IDOK);
}

void TDialog::CmCancel()
{
    if (m_modal) {
        EndModal(IDCANCEL);
    }
}

bool TDialog::Respond(const WindowEvent& event)
{
    if (event.kind == WindowEvent::Kind::Command && m_modeless &&
        (event.id == IDOK || event.id == IDCANCEL)) {
        CloseWindow(event.id);
        return true;
    }
    if (event.kind == WindowEvent::Kind::Command && m_modal) {
        if (event.id == IDOK) {
            CmOk();
            return true;
        }
        if (event.id == IDCANCEL) {
            CmCancel();
            return true;
        }
    }
    return TWindow::Respond(event);
}

void TDialog::ChildNotify(int controlId, int code)
{
    if (Respond({WindowEvent::Kind::Notify, controlId, code})) {
        return;
    }
    if (code == BN_CLICKED) {
        Respond({WindowEvent::Kind::Command, controlId});
    }
}
