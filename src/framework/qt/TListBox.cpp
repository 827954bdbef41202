// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TListBox.h"

#include "framework/TDialog.h"
#include "framework/WinTypes.h"
#include "framework/qt/DialogLayout.h"
#include "framework/qt/ListBoxWidget.h"
#include "framework/qt/Text.h"
#include "framework/qt/WindowImpl.h"
#include "text/Cp1252.h"

#include <QListWidget>

#include <algorithm>
#include <cstring>

namespace {

QListWidget* ListOf(const TListBox* box)
{
    return qobject_cast<QListWidget*>(framework::WidgetOf(box));
}

// Without a selection there is no current line either: Qt would otherwise make the first line
// current when the list takes the focus and draw its focus frame there, which reads as a
// selection, and Down would then go to the second line instead of the first.
void ShowNoCurrentLine(QListWidget& list)
{
    list.setCurrentIndex(QModelIndex());
}

int ByteCompare(std::string_view a, std::string_view b)
{
    return a.compare(b);
}

// Measures a line once: the size stays with it, so the list's own layout, at its first paint,
// does not measure every line again. A dialog's font is set once, when it is made. A list that
// keeps its width gives each line no width of its own, so that the line takes the list's and
// Qt cuts what does not fit with an ellipsis.
int MeasureLine(QListWidget& list, int row, bool keepsWidth)
{
    const QSize size = list.sizeHintForIndex(list.model()->index(row, 0));
    if (QListWidgetItem* line = list.item(row); line != nullptr) {
        line->setSizeHint(keepsWidth ? QSize(1, size.height()) : size);
    }
    return size.width();
}

void LinesChanged(QListWidget& list)
{
    if (auto* box = dynamic_cast<framework::ListBoxWidget*>(&list)) {
        box->LinesChanged();
    }
}

} // namespace

TListBox::TListBox(TWindow* parent, int id) : TControl(parent, id) {}

// The dialog makes room for the widest line, so only a line wider than every other can change
// its layout; the lines of a long list are measured once each, not at every layout.
void TListBox::LayOutForLines()
{
    QListWidget* list = ListOf(this);
    int widest = 0;
    for (int row = 0; row < list->count(); ++row) {
        widest = std::max(widest, MeasureLine(*list, row, m_keepsWidth));
    }
    framework::MakeRoomForLines(*list, m_keepsWidth ? 0 : widest);
    LinesChanged(*list);
}

void TListBox::LayOutForLine(int row)
{
    QListWidget* list = ListOf(this);
    const int width = MeasureLine(*list, row, m_keepsWidth);
    if (!m_keepsWidth && width > framework::WidestLine(*list)) {
        framework::MakeRoomForLines(*list, width);
    }
    LinesChanged(*list);
}

void TListBox::SetEmptyHint(const std::string& hint)
{
    m_emptyHint = hint;
    ApplyLook();
}

void TListBox::KeepWidth()
{
    m_keepsWidth = true;
    ApplyLook();
}

void TListBox::ApplyLook()
{
    auto* box = dynamic_cast<framework::ListBoxWidget*>(ListOf(this));
    if (box == nullptr) {
        return;
    }
    box->SetEmptyHint(framework::FromAnsi(m_emptyHint));
    if (box->KeepsWidth() != m_keepsWidth) {
        box->SetKeepsWidth(m_keepsWidth);
        LayOutForLines();
    }
}

bool TListBox::IsSorted() const
{
    return (Attr.Style & LBS_SORT) != 0;
}

void TListBox::ClearList()
{
    m_items.clear();
    m_selection = -1;
    if (QListWidget* list = ListOf(this)) {
        list->clear();
        ShowNoCurrentLine(*list);
        LayOutForLines();
    }
}

namespace {

QString Shown(const std::string& ansi, const std::string& utf8)
{
    return utf8.empty() ? framework::FromAnsi(ansi) : QString::fromUtf8(utf8.data(), utf8.size());
}

} // namespace

int TListBox::AddString(const char* text)
{
    return Insert(Item{text == nullptr ? "" : text, 0, {}});
}

int TListBox::AddUtf8String(std::string_view utf8)
{
    return Insert(Item{Utf8ToCp1252Shown(utf8), 0, std::string(utf8)});
}

int TListBox::Insert(Item item)
{
    size_t index = m_items.size();
    if (IsSorted()) {
        const Compare compare = m_compare != nullptr ? m_compare : &ByteCompare;
        // After the lines that compare equal, so equal lines keep the order they came in; a
        // binary search, since a book's lines come one by one into a list already sorted.
        const auto after = std::upper_bound(m_items.begin(), m_items.end(), item,
                                            [compare](const Item& line, const Item& listed) {
                                                return compare(line.text, listed.text) < 0;
                                            });
        index = static_cast<size_t>(after - m_items.begin());
    }
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), item);
    if (m_selection >= static_cast<int>(index)) {
        ++m_selection;
    }
    if (QListWidget* list = ListOf(this)) {
        list->insertItem(static_cast<int>(index), Shown(item.text, item.utf8));
        LayOutForLine(static_cast<int>(index));
    }
    return static_cast<int>(index);
}

int TListBox::GetCount() const
{
    return static_cast<int>(m_items.size());
}

std::string TListBox::GetString(int index) const
{
    if (index < 0 || index >= GetCount()) {
        return {};
    }
    return m_items[static_cast<size_t>(index)].text;
}

std::string TListBox::GetUtf8String(int index) const
{
    if (index < 0 || index >= GetCount()) {
        return {};
    }
    const Item& item = m_items[static_cast<size_t>(index)];
    return item.utf8.empty() ? Cp1252ToUtf8(item.text) : item.utf8;
}

bool TListBox::SetItemData(int index, uint32_t value)
{
    if (index < 0 || index >= GetCount()) {
        return false;
    }
    m_items[static_cast<size_t>(index)].data = value;
    return true;
}

uint32_t TListBox::GetItemData(int index) const
{
    if (index < 0 || index >= GetCount()) {
        return 0;
    }
    return m_items[static_cast<size_t>(index)].data;
}

int TListBox::GetSelIndex() const
{
    if (const QListWidget* list = ListOf(this)) {
        const auto selected = list->selectedItems();
        return selected.isEmpty() ? -1 : list->row(selected.first());
    }
    return m_selection;
}

void TListBox::SetSelIndex(int index)
{
    m_selection = index >= 0 && index < GetCount() ? index : -1;
    if (QListWidget* list = ListOf(this)) {
        list->clearSelection();
        if (m_selection >= 0) {
            list->setCurrentRow(m_selection, QItemSelectionModel::ClearAndSelect);
        } else {
            ShowNoCurrentLine(*list);
        }
    }
}

void TListBox::DoubleClick(int index)
{
    SetSelIndex(index);
    if (auto* dialog = dynamic_cast<TDialog*>(Parent())) {
        dialog->ChildNotify(GetId(), LBN_DBLCLK);
    }
}

void TListBox::Attached()
{
    Rebuild();
    ApplyLook();
}

void TListBox::Rebuild()
{
    QListWidget* list = ListOf(this);
    if (list == nullptr) {
        return;
    }
    list->clear();
    for (const Item& item : m_items) {
        list->addItem(Shown(item.text, item.utf8));
    }
    SetSelIndex(m_selection);
    LayOutForLines();
}
