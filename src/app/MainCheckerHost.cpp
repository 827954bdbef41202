#include "app/MainCheckerHost.h"

#include "dialogs/TBDialogStat.h"
#include "framework/TStatic.h"
#include "framework/TWindow.h"
#include "resources/ResourceIds.h"

#include <memory>
#include <new>

MainCheckerHost::MainCheckerHost(TWindow& parent, TStatic& statusLine)
    : m_parent(parent), m_statusLine(statusLine)
{
}

void MainCheckerHost::SetStatusText(const char* text)
{
    m_statusLine.SetText(text);
}

int MainCheckerHost::ShowMessage(const char* text, const char* caption, unsigned style)
{
    return m_parent.MessageBox(text, caption, style);
}

int MainCheckerHost::RunAnnouncement(const BookSettings& settings, BdayEntry& entry)
{
    // The dialog may change what it is given; the pass keeps its own settings for the rest.
    BookSettings settingsCopy = settings;
    std::unique_ptr<TBDialogStat> dialog;
    try {
        dialog = std::make_unique<TBDialogStat>(&m_parent, "Datelark - Upcoming Event!",
                                                &settingsCopy, &entry, IDD_STAT);
    } catch (const std::bad_alloc&) {
        // An announcement that cannot be made is passed over; the pass goes on.
        return 0;
    }
    return dialog->Execute();
}
