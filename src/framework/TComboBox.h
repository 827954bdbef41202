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
    TComboBox(TWindow* parent, int id, int textLength);

    void Bind(TComboBoxData& data) { m_data = &data; }
    void Transfer(TransferDirection direction) override;
    bool IsBound() const override { return m_data != nullptr; }

    int GetSelIndex() const;
    void SetSelIndex(int index);
    int GetCount() const;
    std::string GetString(int index) const;

private:
    int m_textLength;
    TComboBoxData* m_data = nullptr;
};
