// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TWindow.h"

#include "framework/ModuleResources.h"
#include "framework/UiSeam.h"
#include "framework/qt/AccessibleTree.h"
#include "framework/qt/Text.h"
#include "framework/qt/WindowImpl.h"
#include "text/Catalogue.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <cstring>

namespace framework {

QWidget* WidgetOf(const TWindow* window)
{
    return window == nullptr ? nullptr : window->Impl().widget.data();
}

namespace {

void ShowText(QWidget* widget, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
        LabelTextChanged(*label);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->setText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        plain->setPlainText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(text);
    } else {
        widget->setWindowTitle(text);
    }
}

QString ShownText(const QWidget* widget)
{
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (auto* line = qobject_cast<const QLineEdit*>(widget)) {
        return line->text();
    }
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
        return plain->toPlainText();
    }
    if (auto* group = qobject_cast<const QGroupBox*>(widget)) {
        return group->title();
    }
    return widget->windowTitle();
}

} // namespace

} // namespace framework

using framework::WidgetOf;

TWindow::TWindow(TWindow* parent, int id)
    : m_parent(parent), m_impl(std::make_unique<framework::WindowImpl>())
{
    Attr.Id = id;
    if (m_parent != nullptr) {
        m_parent->m_children.push_back(this);
    }
}

TWindow::~TWindow()
{
    CurrentSeam().WindowDestroyed(*this);
    m_impl->timers.clear();
    // Children go first, while they can still reach their parent.
    while (!m_children.empty()) {
        delete m_children.back();
    }
    if (m_parent != nullptr) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    if (m_impl->widget != nullptr && m_impl->widget->parent() == nullptr) {
        delete m_impl->widget.data();
    }
}

TWindow* TWindow::ChildWithId(int id) const
{
    for (TWindow* child : m_children) {
        if (child->Attr.Id == id) {
            return child;
        }
    }
    return nullptr;
}

bool TWindow::IsWindow() const
{
    return m_impl->widget != nullptr;
}

void TWindow::SetWindowText(const char* text)
{
    m_text = text == nullptr ? "" : text;
    if (QWidget* widget = WidgetOf(this)) {
        // A window's caption is one of the program's own texts; a control's may be the user's.
        framework::ShowText(widget, widget->isWindow() ? framework::Translated(m_text)
                                                       : framework::FromAnsi(m_text));
    }
}

std::string TWindow::GetWindowText() const
{
    if (const QWidget* widget = WidgetOf(this)) {
        return framework::ToAnsi(framework::ShownText(widget));
    }
    return m_text;
}

int TWindow::GetWindowText(char* buffer, int size) const
{
    if (size <= 0) {
        return 0;
    }
    const std::string text = GetWindowText();
    const size_t length = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

void TWindow::EnableWindow(bool enable)
{
    if (QWidget* widget = WidgetOf(this)) {
        widget->setEnabled(enable);
    }
}

bool TWindow::IsWindowEnabled() const
{
    const QWidget* widget = WidgetOf(this);
    return widget != nullptr && widget->isEnabled();
}

int TWindow::MessageBox(const char* text, const char* caption, unsigned style) const
{
    // The program's messages are its own texts or whole sentences it has already put into the
    // person's language; a text the catalogue does not know is shown as it is.
    return CurrentSeam().MessageBox(this, Catalogue::Tr(text == nullptr ? "" : text).c_str(),
                                    Catalogue::Tr(caption == nullptr ? "" : caption).c_str(),
                                    style);
}

unsigned TWindow::SetTimer(unsigned timerId, unsigned milliseconds)
{
    return CurrentSeam().SetTimer(*this, timerId, milliseconds);
}

bool TWindow::KillTimer(unsigned timerId)
{
    return CurrentSeam().KillTimer(*this, timerId);
}

int TWindow::LoadString(int id, char* buffer, int size) const
{
    return size <= 0 ? 0 : LoadModuleString(id, buffer, static_cast<size_t>(size));
}

bool TWindow::Respond(const WindowEvent& event)
{
    (void)event;
    return false;
}
