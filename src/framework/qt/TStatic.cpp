// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TStatic.h"

#include "framework/qt/DialogLayout.h"
#include "framework/qt/NoticeAccessible.h"
#include "framework/qt/WindowImpl.h"

#include <QLabel>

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

void TStatic::SpeakNotices()
{
    m_speaksNotices = true;
    if (auto* label = qobject_cast<QLabel*>(framework::WidgetOf(this))) {
        framework::ExposeAsNotification(*label);
    }
}

void TStatic::Attached()
{
    TControl::Attached();
    if (m_speaksNotices) {
        SpeakNotices();
    }
}

void TStatic::Announce(const char* text)
{
    SetWindowText(text);
    if (auto* label = qobject_cast<QLabel*>(framework::WidgetOf(this))) {
        framework::AnnounceText(*label);
    }
}
