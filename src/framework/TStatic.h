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
    // The text is a place of notices: a screen reader meets it as a notification, and speaks
    // each text given by Announce as it comes.
    void SpeakNotices();
    // Shows text as SetText does, and has a screen reader speak it once.
    void Announce(const char* text);
    void SetWindowText(const char* text) override;
    int GetBufferSize() const { return m_bufferSize; }

    void Attached() override;

private:
    int m_bufferSize;
    bool m_speaksNotices = false;
};
