// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TBDialogMain.h"

#include "desktop/TUserSettings.h"
#include "dialogs/MessageStyles.h"
#include "framework/TCommandEnabler.h"
#include "framework/WinTypes.h"
#include "text/Catalogue.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kRemindOnDayKey = "remindOnTheDay";
constexpr const char* kOn = "on";

constexpr unsigned kReminderTimerId = 1234;
constexpr unsigned kReminderIntervalMs = 1000;

} // namespace

void TBDialogMain::EvTimer(unsigned receivedId)
{
    (void)receivedId; // the window has one timer
    // Ticks keep coming while a modal dialog runs, so stop the timer for the length of one
    // tick: otherwise an announcement could open inside another.
    SuspendTimer();
    const int32_t lastCheck = checker->LastCheck().day;
    checker->Tick(Book());
    checkerHost->TickEnded();
    if (checker->LastCheck().day != lastCheck && checker->LastCheck().day != 0) {
        AccountsAfterCheck();
    }
    TakeAccountNews();
    ResumeTimer();
}

bool TBDialogMain::RemindOnDaySetting()
{
    const std::vector<std::string> values = desktop::TUserSettings::ReadList(kRemindOnDayKey);
    return !values.empty() && values.front() == kOn;
}

void TBDialogMain::CeRemindOnDay(TCommandEnabler& enabler)
{
    enabler.SetCheck(checker != nullptr && checker->RemindsOnTheDay());
}

void TBDialogMain::CmRemindOnDay()
{
    const bool on = !checker->RemindsOnTheDay();
    // A setting that cannot be kept still holds for this run.
    desktop::TUserSettings::WriteList(kRemindOnDayKey, {on ? kOn : "off"});
    checker->RemindOnTheDay(on);
}

void TBDialogMain::SuspendTimer()
{
    if (!KillTimer(timerId)) {
        MessageBox(Catalogue::Mark("Could not suspend timer!"), kErrorCaption, kErrorStyle);
    }
}

void TBDialogMain::ResumeTimer()
{
    timerId = static_cast<uint16_t>(SetTimer(kReminderTimerId, kReminderIntervalMs));
    if (timerId == 0) {
        MessageBox(Catalogue::Mark("Could not set timer!"), kErrorCaption, kErrorStyle);
    }
}
