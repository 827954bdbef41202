// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainCheckerHost.h"

#include "dialogs/MessageStyles.h"
#include "dialogs/TBDialogMissed.h"
#include "dialogs/TBDialogStat.h"
#include "framework/DesktopNotification.h"
#include "framework/TDialog.h"
#include "framework/TFrameWindow.h"
#include "framework/TStatic.h"
#include "framework/TWindow.h"
#include "reminder/EventNotice.h"
#include "resources/ResourceIds.h"
#include "text/Catalogue.h"

#include <memory>
#include <new>
#include <utility>

namespace {

constexpr const char* kSnoozeLabel = Catalogue::Mark("Remind me tomorrow");
constexpr const char* kSnoozeMenuText = Catalogue::Mark("&Remind me tomorrow");

} // namespace

MainCheckerHost::MainCheckerHost(TWindow& parent, TStatic& statusLine)
    : m_parent(parent), m_statusLine(statusLine)
{
}

void MainCheckerHost::SetStatusText(const char* text)
{
    if (m_noticeTicks == 0) {
        m_statusLine.SetText(text);
    }
    if (m_statusFollower) {
        m_statusFollower(text);
    }
}

void MainCheckerHost::FollowStatus(std::function<void(const char*)> follower)
{
    m_statusFollower = std::move(follower);
}

void MainCheckerHost::ShowNotice(const char* text, int ticks)
{
    m_statusLine.Announce(text);
    m_noticeTicks = ticks;
}

void MainCheckerHost::TickEnded()
{
    if (m_noticeTicks > 0) {
        --m_noticeTicks;
    }
}

void MainCheckerHost::ShowError(const char* text)
{
    m_parent.MessageBox(text, kErrorCaption, kErrorStyle);
}

int MainCheckerHost::RunAnnouncement(const BookSettings& settings, Announcement& announcement)
{
    // The dialog may change what it is given; the pass keeps its own settings for the rest.
    BookSettings settingsCopy = settings;
    std::unique_ptr<TBDialogStat> dialog;
    try {
        dialog =
            std::make_unique<TBDialogStat>(&m_parent, Catalogue::Mark("Datelark - Upcoming Event!"),
                                           &settingsCopy, &announcement.entry, IDD_STAT);
    } catch (const std::bad_alloc&) {
        // An announcement that cannot be made is passed over; the pass goes on.
        return 0;
    }
    // "Remind me tomorrow" closes the announcement as Cancel does, and the engine keeps it for
    // tomorrow's check; it sits in the notification and in the tray's menu while it is open.
    TDialog* shown = dialog.get();
    auto snooze = [shown] {
        if (!shown->HasEnded()) {
            shown->EndModal(kAnnouncementSnoozed);
        }
    };
    std::vector<NotificationAction> actions;
    if (announcement.canSnooze) {
        actions.push_back({kSnoozeLabel, snooze});
    }
    TFrameWindow* frame = HostFrame();
    if (frame != nullptr && announcement.canSnooze) {
        frame->SetTrayAction(kSnoozeMenuText, snooze);
    }
    // Told before the dialog waits for the person, and taken back once it is answered.
    const EventNotice& notice = announcement.notice;
    const unsigned notification = ShowDesktopNotification(&m_parent, notice.summary.c_str(),
                                                          notice.body.c_str(), std::move(actions));
    const int answer = dialog->Execute();
    WithdrawDesktopNotification(notification);
    if (frame != nullptr) {
        frame->SetTrayAction("", nullptr);
    }
    return answer;
}

TFrameWindow* MainCheckerHost::HostFrame() const
{
    auto* dialog = dynamic_cast<TDialog*>(&m_parent);
    return dialog != nullptr ? dialog->HostFrame() : nullptr;
}

void MainCheckerHost::ServeMissedWindow(std::unique_ptr<TBDialogMissed>& window, BdayDoc& book,
                                        std::function<void()> entryStored)
{
    m_missedWindow = &window;
    m_book = &book;
    m_entryStored = std::move(entryStored);
}

void MainCheckerHost::ShowMissed(const std::vector<MissedEvent>& events)
{
    if (m_missedWindow == nullptr) {
        return;
    }
    // One window however many passes find something: a later list replaces the one shown.
    if (*m_missedWindow == nullptr) {
        *m_missedWindow = std::make_unique<TBDialogMissed>(&m_parent, *m_book, m_entryStored);
    }
    (*m_missedWindow)->ShowEvents(events);
    const EventNotice notice = MissedNotice(events);
    (*m_missedWindow)
        ->TellDesktop(ShowDesktopNotification(m_missedWindow->get(), notice.summary.c_str(),
                                              notice.body.c_str()));
}
