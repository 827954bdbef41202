#pragma once

#include "framework/TControl.h"

class TStatic : public TControl
{
public:
    // textLength includes the terminator: the control shows at most textLength - 1 characters.
    TStatic(TWindow* parent, int id, int textLength);

    void SetText(const char* text) { SetWindowText(text); }
    void SetWindowText(const char* text) override;
    int GetTextLength() const { return m_textLength; }

private:
    int m_textLength;
};
