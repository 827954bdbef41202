// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/TemplateBuilder.h"

#include "framework/DialogTemplate.h"
#include "framework/TDialog.h"
#include "framework/WinTypes.h"
#include "framework/qt/AccessibleTree.h"
#include "framework/qt/DialogLayout.h"
#include "framework/qt/DialogUnits.h"
#include "framework/qt/IconPixmap.h"
#include "framework/qt/ListBoxWidget.h"
#include "framework/qt/Text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace framework {

namespace {

bool IsBackdrop(ControlKind kind)
{
    switch (kind) {
    case ControlKind::GroupBox:
    case ControlKind::ShadeSunken:
    case ControlKind::ShadeRaised:
    case ControlKind::ShadeLineHorizontal:
    case ControlKind::ShadeLineVertical:
        return true;
    default:
        return false;
    }
}

// Enter on a selected line acts as a double click on it, where the dialog answers one; elsewhere
// Enter goes on to the dialog (its default button).
class EnterOpensLine : public QObject
{
public:
    EnterOpensLine(QListWidget& list, TDialog& dialog, int id)
        : QObject(&list), m_list(list), m_dialog(dialog), m_id(id)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) {
            return QObject::eventFilter(watched, event);
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (enter && plain && !m_list.selectedItems().isEmpty()) {
            return m_dialog.Respond({WindowEvent::Kind::Notify, m_id, LBN_DBLCLK});
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QListWidget& m_list;
    TDialog& m_dialog;
    int m_id;
};

QLabel* MakeStatic(QWidget& parent, const ControlTemplate& control, Qt::Alignment alignment)
{
    auto* label = new QLabel(Translated(control.text), &parent);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setWordWrap(true);
    // Names and notes are shown as typed, never read as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QFrame* MakeShade(QWidget& parent, ControlKind kind)
{
    auto* frame = new QFrame(&parent);
    switch (kind) {
    case ControlKind::ShadeSunken:
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    case ControlKind::ShadeRaised:
        frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
        break;
    case ControlKind::ShadeLineHorizontal:
        frame->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        break;
    default:
        frame->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        break;
    }
    frame->setLineWidth(1);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    return frame;
}

QWidget* MakeControl(QWidget& parent, const ControlTemplate& control, TDialog& dialog)
{
    const int id = control.id;
    QPointer<QWidget> guard;
    switch (control.kind) {
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(&parent);
        if ((control.style & ES_RIGHT) != 0) {
            edit->setAlignment(Qt::AlignRight);
        }
        if ((control.style & ES_PASSWORD) != 0) {
            edit->setEchoMode(QLineEdit::Password);
        }
        return edit;
    }
    case ControlKind::MultiLineEdit: {
        auto* edit = new QPlainTextEdit(&parent);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit->setTabChangesFocus(true);
        return edit;
    }
    case ControlKind::ListBox: {
        auto* list = new ListBoxWidget(&parent);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // The list grows to its widest line instead (DialogLayout).
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                         [&dialog, id](QListWidgetItem*) { dialog.ChildNotify(id, LBN_DBLCLK); });
        list->installEventFilter(new EnterOpensLine(*list, dialog, id));
        return list;
    }
    case ControlKind::DropDownList:
        return new QComboBox(&parent);
    case ControlKind::PushButton:
    case ControlKind::DefaultButton: {
        auto* button = new QPushButton(Translated(control.text), &parent);
        button->setAutoDefault(false);
        button->setDefault(control.kind == ControlKind::DefaultButton);
        QObject::connect(button, &QPushButton::clicked, button,
                         [&dialog, id] { dialog.ChildNotify(id, BN_CLICKED); });
        return button;
    }
    case ControlKind::AutoRadioButton: {
        auto* radio = new QRadioButton(Translated(control.text), &parent);
        QObject::connect(radio, &QRadioButton::clicked, radio,
                         [&dialog, id] { dialog.ChildNotify(id, BN_CLICKED); });
        return radio;
    }
    case ControlKind::CheckBox: {
        auto* check = new QCheckBox(Translated(control.text), &parent);
        QObject::connect(check, &QCheckBox::clicked, check,
                         [&dialog, id] { dialog.ChildNotify(id, BN_CLICKED); });
        return check;
    }
    case ControlKind::StaticLeft:
        return MakeStatic(parent, control, Qt::AlignLeft);
    case ControlKind::StaticCenter:
        return MakeStatic(parent, control, Qt::AlignHCenter);
    case ControlKind::StaticRight:
        return MakeStatic(parent, control, Qt::AlignRight);
    case ControlKind::GroupBox:
        return new QGroupBox(Translated(control.text), &parent);
    case ControlKind::Icon: {
        auto* label = new QLabel(&parent);
        label->setPixmap(IconPixmap(std::atoi(control.text), label->devicePixelRatioF()));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    default:
        return MakeShade(parent, control.kind);
    }
}

QRect Placement(const BaseUnits& base, const ControlTemplate& control)
{
    QRect rect = DialogUnitsToPixels(base, control.x, control.y, control.w, control.h);
    if (control.kind == ControlKind::DropDownList) {
        // The template's height includes the dropped list; closed, it is one edit line high.
        rect.setHeight(DialogUnitsToPixels(base, 0, 0, 0, 12).height());
    }
    return rect;
}

} // namespace

std::map<int, QWidget*> BuildControls(const DialogTemplate& dialogTemplate, QWidget& container,
                                      TDialog& dialog)
{
    const BaseUnits base = BaseUnitsOf(container.font());
    std::map<int, QWidget*> byId;
    std::vector<QWidget*> backdrops;
    std::vector<QWidget*> built;
    QButtonGroup* radioGroup = nullptr;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        // A group runs from one control with WS_GROUP to the next; its radio buttons exclude
        // each other and nothing outside it.
        if ((control.style & WS_GROUP) != 0) {
            radioGroup = nullptr;
        }
        QWidget* widget = MakeControl(container, control, dialog);
        built.push_back(widget);
        QRect placement = Placement(base, control);
        if (control.kind == ControlKind::Icon) {
            // An icon control takes the size of its icon, whatever the template says.
            placement.setSize(widget->sizeHint());
        }
        if (control.kind == ControlKind::AutoRadioButton || control.kind == ControlKind::CheckBox) {
            // Qt's indicator is wider than the old one; the caption must not be clipped.
            placement.setWidth(std::max(placement.width(), widget->sizeHint().width()));
        }
        widget->setGeometry(placement);
        RememberPlacement(*widget, placement);
        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            if (radioGroup == nullptr) {
                radioGroup = new QButtonGroup(&container);
            }
            radioGroup->addButton(radio);
        }
        if (IsBackdrop(control.kind)) {
            backdrops.push_back(widget);
        }
        if (control.id != kNoControlId) {
            widget->setObjectName(QStringLiteral("ctl%1").arg(control.id));
            byId.emplace(control.id, widget);
        }
    }
    for (QWidget* backdrop : backdrops) {
        backdrop->lower();
    }
    ArrangeForReaders(dialogTemplate, container, built);
    return byId;
}

} // namespace framework
