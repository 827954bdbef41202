// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TCheckBox.h"

#include "framework/qt/ControlWidget.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace {

QAbstractButton* ButtonOf(const TCheckBox& box)
{
    return framework::ControlWidget<QAbstractButton>(box, "a check box or radio button");
}

} // namespace

TCheckBox::TCheckBox(TWindow* parent, int id, TGroupBox* group)
    : TControl(parent, id), m_group(group)
{
}

void TCheckBox::Attached()
{
    ButtonOf(*this);
}

void TCheckBox::Transfer(TransferDirection direction)
{
    if (m_state == nullptr) {
        return;
    }
    if (direction == TransferDirection::GetData) {
        *m_state = static_cast<uint16_t>(GetCheck());
    } else {
        SetCheck(*m_state != 0 ? BF_CHECKED : BF_UNCHECKED);
    }
}

unsigned TCheckBox::GetCheck() const
{
    const QAbstractButton* button = ButtonOf(*this);
    return button != nullptr && button->isChecked() ? BF_CHECKED : BF_UNCHECKED;
}

void TCheckBox::SetCheck(unsigned state)
{
    QAbstractButton* button = ButtonOf(*this);
    if (button == nullptr) {
        return;
    }
    const bool checked = state == BF_CHECKED;
    if (checked || !button->isChecked()) {
        button->setChecked(checked);
        return;
    }
    // Qt keeps one button of an exclusive group checked; the program may clear them all, as a
    // record whose words are all 0 asks.
    QButtonGroup* group = button->group();
    const bool exclusive = group != nullptr && group->exclusive();
    const bool autoExclusive = button->autoExclusive();
    if (exclusive) {
        group->setExclusive(false);
    }
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(autoExclusive);
    if (exclusive) {
        group->setExclusive(true);
    }
}
