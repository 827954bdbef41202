#include "framework/TStatic.h"

#include "framework/qt/WindowImpl.h"

#include <QLabel>

#include <algorithm>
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
    // Qt's lines are a pixel or two taller than the old font's, so a text that filled its
    // template exactly would lose the foot of its last line: the static grows down to fit it.
    if (auto* label = qobject_cast<QLabel*>(framework::WidgetOf(this))) {
        const int templateHeight = label->property("templateHeight").toInt();
        if (templateHeight > 0) {
            const int needed = label->heightForWidth(label->width());
            label->resize(label->width(), std::max(templateHeight, needed));
        }
    }
}
