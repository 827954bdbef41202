// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TStatic.h"

#include "framework/qt/DialogLayout.h"
#include "framework/qt/WindowImpl.h"

#include <string>

TStatic::TStatic(TWindow* parent, int id, int bufferSize)
    : TControl(parent, id), m_bufferSize(bufferSize)
{
}

void TStatic::SetWindowText(const char* text)
{
    std::string shown = text == nullptr ? "" : text;
    if (m_bufferSize > 0 && shown.size() > static_cast<size_t>(m_bufferSize - 1)) {
        shown.resize(static_cast<size_t>(m_bufferSize - 1));
    }
    TControl::SetWindowText(shown.c_str());
    if (QWidget* label = framework::WidgetOf(this)) {
        framework::MakeRoomForNewText(*label);
    }
}
