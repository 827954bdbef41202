// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/TControl.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A list of text lines, each with a 32-bit item value. With LBS_SORT in its template style the
// list keeps its lines ordered by the comparison it was given.
class TListBox : public TControl
{
public:
    using Compare = int (*)(std::string_view, std::string_view);

    TListBox(TWindow* parent, int id);

    void SetSortCompare(Compare compare) { m_compare = compare; }
    // A hint the empty list shows in its middle (how to fill it); it is no line of the list.
    void SetEmptyHint(const std::string& hint);
    // The list keeps the width of its place: a line too long for it ends in an ellipsis and
    // shows whole as its tool tip. Otherwise the dialog grows to show the widest line.
    void KeepWidth();

    void ClearList();
    // The index the line was put at.
    int AddString(const char* text);
    // A line of UTF-8, for text from outside that the program's code page may not hold (names
    // as a contact card writes them); GetString gives it with '?' for what the page lacks.
    int AddUtf8String(std::string_view utf8);
    int GetCount() const;
    std::string GetString(int index) const;
    // The line as the list shows it, UTF-8.
    std::string GetUtf8String(int index) const;
    bool SetItemData(int index, uint32_t value);
    uint32_t GetItemData(int index) const;
    // -1 when no line is selected.
    int GetSelIndex() const;
    void SetSelIndex(int index);

    // Acts as a double click on a line by the user: selects it and notifies the parent.
    void DoubleClick(int index);

    void Attached() override;

private:
    struct Item
    {
        std::string text; // Windows-1252
        uint32_t data = 0;
        std::string utf8; // what a line added as UTF-8 shows; empty for the others
    };
    int Insert(Item item);
    bool IsSorted() const;
    void Rebuild();
    void ApplyLook();
    void LayOutForLines();
    void LayOutForLine(int row);

    Compare m_compare = nullptr;
    std::vector<Item> m_items;
    int m_selection = -1;
    std::string m_emptyHint;
    bool m_keepsWidth = false;
};
