// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/TControl.h"

#include <cstddef>
#include <string>

// A single- or multi-line edit (ES_MULTILINE in its template). It takes at most bufferSize - 1
// characters, counted as the document stores them (a line break of a multi-line edit is CR LF,
// two characters), and only characters a document can hold (Windows-1252): anything else is
// refused as it is typed or pasted.
class TEdit : public TControl
{
public:
    // bufferSize counts the terminator, as the old controls' text buffers did.
    TEdit(TWindow* parent, int id, int bufferSize);

    // Binds the control to a text field of a transfer record; the field's width must be the
    // control's buffer size, which the set-up checks.
    template <size_t N> void Bind(char (&field)[N]) { BindText(field, N); }
    void BindText(char* field, size_t width);

    int GetBufferSize() const { return m_bufferSize; }
    bool IsMultiLine() const;

    // The text as a document stores it: Windows-1252, line breaks as CR LF. Setting a text cuts
    // it to what the edit takes.
    void SetWindowText(const char* text) override;
    std::string GetWindowText() const override;
    using TWindow::GetWindowText;

    void Transfer(TransferDirection direction) override;
    bool IsBound() const override { return m_field != nullptr; }
    void Attached() override;

    // Acts as the user typing or pasting text at the end of what the edit holds: whatever the
    // edit refuses is left out. Returns what the edit holds afterwards, as GetWindowText does.
    std::string Type(const std::string& utf8Text);

private:
    int m_bufferSize;
    char* m_field = nullptr;
    size_t m_fieldWidth = 0;
};
