// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/TControl.h"

class TStatic : public TControl
{
public:
    // bufferSize counts the terminator, as the old controls' text buffers did: the control shows
    // at most bufferSize - 1 characters.
    TStatic(TWindow* parent, int id, int bufferSize);

    void SetText(const char* text) { SetWindowText(text); }
    void SetWindowText(const char* text) override;
    int GetBufferSize() const { return m_bufferSize; }

private:
    int m_bufferSize;
};
