#include "framework/TStatic.h"

#include "framework/qt/DialogLayout.h"
#include "framework/qt/WindowImpl.h"

#include <string>

TStatic::TStatic(TWindow* parent, int id, int textLength)
    : TControl(parent, id), m_textLength(textLength)
{
}

void TStatic::SetWindowText(const char* text)
{
    std::string shown = text == nullptr ? "" : text;
    if (m_textLength > 0 && shown.size() > static_cast<size_t>(m_textLength - 1)) {
        shown.resize(static_cast<size_t>(m_textLength - 1));
    }
    TControl::SetWindowText(shown.c_str());
    if (QWidget* label = framework::WidgetOf(this)) {
        framework::MakeRoomAround(*label);
    }
}
