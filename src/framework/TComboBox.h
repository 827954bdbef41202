// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/TControl.h"

#include <string>
#include <vector>

// What a combo box exchanges with its transfer record: its strings and the selected index.
class TComboBoxData
{
public:
    void Clear();
    void AddString(const char* text, bool select = false);
    // An index outside the strings selects nothing.
    void Select(int index);
    int GetSelIndex() const { return m_selection; }
    const std::vector<std::string>& GetStrings() const { return m_strings; }

private:
    std::vector<std::string> m_strings;
    int m_selection = -1; // -1 when nothing is selected
};

// A drop-down list.
class TComboBox : public TControl
{
public:
    TComboBox(TWindow* parent, int id, int bufferSize);

    // Binds the control to its record's data: setting the data fills the list with its
    // strings and selects its index; getting it reads back only the selection.
    void Bind(TComboBoxData& data) { m_data = &data; }
    void Transfer(TransferDirection direction) override;
    bool IsBound() const override { return m_data != nullptr; }
    void Attached() override;

    int GetBufferSize() const { return m_bufferSize; }

    // -1 when nothing is selected; an index outside the list clears the selection.
    int GetSelIndex() const;
    void SetSelIndex(int index);
    int GetCount() const;
    std::string GetString(int index) const;

private:
    int m_bufferSize;
    TComboBoxData* m_data = nullptr;
};
