// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TComboBox.h"

#include "framework/qt/ControlWidget.h"
#include "framework/qt/Text.h"

#include <QComboBox>

namespace {

QComboBox* ComboOf(const TComboBox& box)
{
    return framework::ControlWidget<QComboBox>(box, "a drop-down list");
}

} // namespace

void TComboBoxData::Clear()
{
    m_strings.clear();
    m_selection = -1;
}

void TComboBoxData::AddString(const char* text, bool select)
{
    m_strings.emplace_back(text == nullptr ? "" : text);
    if (select) {
        m_selection = static_cast<int>(m_strings.size()) - 1;
    }
}

void TComboBoxData::Select(int index)
{
    m_selection = index >= 0 && index < static_cast<int>(m_strings.size()) ? index : -1;
}

TComboBox::TComboBox(TWindow* parent, int id, int bufferSize)
    : TControl(parent, id), m_bufferSize(bufferSize)
{
}

void TComboBox::Attached()
{
    ComboOf(*this);
}

void TComboBox::Transfer(TransferDirection direction)
{
    if (m_data == nullptr) {
        return;
    }
    if (direction == TransferDirection::GetData) {
        m_data->Select(GetSelIndex());
        return;
    }
    if (QComboBox* combo = ComboOf(*this)) {
        combo->clear();
        for (const std::string& text : m_data->GetStrings()) {
            combo->addItem(framework::FromAnsi(text));
        }
    }
    SetSelIndex(m_data->GetSelIndex());
}

int TComboBox::GetSelIndex() const
{
    const QComboBox* combo = ComboOf(*this);
    return combo == nullptr ? -1 : combo->currentIndex();
}

void TComboBox::SetSelIndex(int index)
{
    if (QComboBox* combo = ComboOf(*this)) {
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    }
}

int TComboBox::GetCount() const
{
    const QComboBox* combo = ComboOf(*this);
    return combo == nullptr ? 0 : combo->count();
}

std::string TComboBox::GetString(int index) const
{
    const QComboBox* combo = ComboOf(*this);
    if (combo == nullptr || index < 0 || index >= combo->count()) {
        return {};
    }
    return framework::ToAnsi(combo->itemText(index));
}
