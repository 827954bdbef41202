// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TBDialogMain.h"
#include "book/BdayDoc.h"
#include "book/BookEntries.h"
#include "book/BookFiles.h"
#include "calendar/Clock.h"
#include "calendar/DateStamp.h"
#include "desktop/TUserSettings.h"
#include "framework/TDialog.h"
#include "framework/TFrameWindow.h"
#include "framework/TListBox.h"
#include "framework/WinTypes.h"
#include "reminder/BdyChecker.h"
#include "resources/ResourceIds.h"
#include "support/MainDialogFixture.h"
#include "text/Cp1252.h"

#include "framework/qt/WindowImpl.h"

#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int32_t kToday = DayOf(2024, 6, 12);

// 2024-06-12 at the given UTC time of day; the tests run in UTC.
int64_t Moment(int hour, int minute, int second)
{
    return (int64_t{kToday} - kUnixEpochDay) * 86'400 + hour * 3'600 + minute * 60 + second;
}

void WriteText(const std::string& path, const std::string& text)
{
    WriteBytes(path, {text.begin(), text.end()});
}

// The main dialog with its engine, in a directory of the test's own for "timer.txt", at a
// fixed moment of a UTC clock.
class MainTimerTest : public MainDialogTest
{
protected:
    // A book whose one entry falls tomorrow, so that the default one day's notice makes it due.
    std::string SaveDueBook()
    {
        BdayDoc book;
        book.StoreEntry(6, MakeEntry("Ann", "Example", 1980, 6, 13));
        const std::string path = dir / "book.dlk";
        EXPECT_EQ(book.Save(path), 1);
        return path;
    }

    std::string StatusText() const { return main->ChildWithId(IDC_STATUSLINE)->GetWindowText(); }

    std::vector<std::string> EventsSince(size_t from) const
    {
        const std::vector<std::string>& events = seam.Events();
        return {events.begin() + static_cast<std::ptrdiff_t>(from), events.end()};
    }

    FixedClock clock{Moment(9, 0, 0)};
    ScopedClock installed{clock};
};

} // namespace

TEST_F(MainTimerTest, TheTimerStartsOnceTheDocumentIsLoaded)
{
    seam.AnswerMessage(IDOK);
    OpenWindow(dir / "missing.dlk");

    EXPECT_EQ(seam.Events(), (std::vector<std::string>{
                                 "message Unable to open file\n" + (dir / "missing.dlk"),
                                 "set 1234",
                             }));
    EXPECT_TRUE(seam.TimerActive(*main, 1234));
    ASSERT_NE(main->Checker(), nullptr);
    EXPECT_EQ(main->Checker()->FileName(), "timer.txt");
    EXPECT_EQ(ReadBytes(dir / "timer.txt").size(), std::to_string(kToday).size() + 1);
}

TEST_F(MainTimerTest, ATickStopsTheTimerForItsLengthAndStartsItAgain)
{
    OpenWindow("");
    const size_t before = seam.Events().size();

    seam.FireTimers();

    EXPECT_EQ(EventsSince(before), (std::vector<std::string>{"kill 1234", "set 1234"}));
    EXPECT_EQ(StatusText(), "Next check in 03:00:00.");
    EXPECT_TRUE(seam.TimerActive(*main, 1234));
}

TEST_F(MainTimerTest, ARefusedTimerIsReportedAndNoTickComesAfter)
{
    OpenWindow("");
    seam.RefuseTimers(true);
    seam.AnswerMessage(IDOK);

    seam.FireTimers();

    const auto messages = seam.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Could not set timer!");
    EXPECT_EQ(messages[0].caption, "Datelark - Error");
    EXPECT_EQ(messages[0].style, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_FALSE(seam.TimerActive(*main, 1234));
    const size_t before = seam.Events().size();
    seam.FireTimers();
    EXPECT_EQ(seam.Events().size(), before);
}

TEST_F(MainTimerTest, ATimerRefusedAtStartIsReported)
{
    seam.RefuseTimers(true);
    seam.AnswerMessage(IDOK);
    OpenWindow("");
    ASSERT_EQ(seam.Messages().size(), 1u);
    EXPECT_EQ(seam.Messages()[0].text, "Could not set timer!");
}

// The engine's errors are the program's error messages: the error caption, an OK button and
// the exclamation icon.
TEST_F(MainTimerTest, AnUnreadableLastCheckIsReportedAsTheProgramsErrors)
{
    WriteText(dir / "timer.txt", "");
    seam.AnswerMessage(IDOK);
    OpenWindow("");
    ASSERT_EQ(seam.Messages().size(), 1u);
    EXPECT_EQ(seam.Messages()[0].text, "Could not read last time check.");
    EXPECT_EQ(seam.Messages()[0].caption, "Datelark - Error");
    EXPECT_EQ(seam.Messages()[0].style, MB_OK | MB_ICONEXCLAMATION);
}

TEST_F(MainTimerTest, AFailedStopIsReportedAndTheTickRunsRegardless)
{
    OpenWindow("");
    seam.RefuseKillTimer(true);
    seam.AnswerMessage(IDOK);
    const size_t before = seam.Events().size();

    seam.FireTimers();

    EXPECT_EQ(
        EventsSince(before),
        (std::vector<std::string>{"kill 1234", "message Could not suspend timer!", "set 1234"}));
    EXPECT_EQ(seam.Messages()[0].caption, "Datelark - Error");
    EXPECT_EQ(seam.Messages()[0].style, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(StatusText(), "Next check in 03:00:00.");
}

TEST_F(MainTimerTest, AnAnnouncementRunsInsideTheTickAndOkStoresTheNotes)
{
    WriteText(dir / "timer.txt", std::to_string(kToday - 1) + "\n");
    OpenWindow(SaveDueBook());
    clock.Set(Moment(12, 0, 1));
    const size_t before = seam.Events().size();
    seam.OnDialog([this](TDialog& announcement) {
        EXPECT_EQ(announcement.ResourceId(), IDD_STAT);
        EXPECT_EQ(announcement.GetWindowText(), "Datelark - Upcoming Event!");
        EXPECT_EQ(announcement.Parent(), main);
        EXPECT_FALSE(seam.TimerActive(*main, 1234)) << "no tick may start inside this one";
        EXPECT_EQ(StatusText(), "Checking Ann Example");
        announcement.ChildWithId(IDC_NOTES)->SetWindowText("Bring a cake");
        return IDOK;
    });

    seam.FireTimers();

    // The desktop hears of it first, as the dialog waits for an answer, and the answer takes
    // the notification back.
    EXPECT_EQ(
        EventsSince(before),
        (std::vector<std::string>{"kill 1234", "notify Ann Example's birthday tomorrow", "dialog 4",
                                  "withdraw Ann Example's birthday tomorrow", "set 1234"}));
    ASSERT_EQ(seam.Notifications().size(), 1u);
    EXPECT_EQ(seam.Notifications()[0].caption, "Thursday, June 13, 2024\nturns 44");
    int16_t slot = 6;
    BdayEntry stored;
    ASSERT_EQ(main->Book().GetEntry(EntryQuery::At, slot, stored), 1);
    EXPECT_EQ(FieldText(stored.notes), "Bring a cake");
    EXPECT_EQ(main->Book().IsModified(), 1);
    EXPECT_EQ(StatusText(), "-- Done Checking --");
    EXPECT_EQ(main->Checker()->LastCheck().day, kToday);
}

TEST_F(MainTimerTest, CancelOnAnAnnouncementStoresNothing)
{
    WriteText(dir / "timer.txt", std::to_string(kToday - 1) + "\n");
    OpenWindow(SaveDueBook());
    clock.Set(Moment(12, 0, 1));
    seam.OnDialog([](TDialog& announcement) {
        announcement.ChildWithId(IDC_NOTES)->SetWindowText("not kept");
        return IDCANCEL;
    });

    seam.FireTimers();

    int16_t slot = 6;
    BdayEntry stored;
    ASSERT_EQ(main->Book().GetEntry(EntryQuery::At, slot, stored), 1);
    EXPECT_EQ(FieldText(stored.notes), "");
    EXPECT_EQ(main->Book().IsModified(), 0);
}

TEST_F(MainTimerTest, StatisticsClosedWithOkLetTodaysPassRunAgain)
{
    WriteText(dir / "timer.txt", std::to_string(kToday - 1) + "\n");
    OpenWindow(SaveDueBook());
    clock.Set(Moment(12, 0, 1));
    seam.OnDialog([](TDialog&) { return IDOK; });
    seam.FireTimers();
    ASSERT_EQ(main->Checker()->LastCheck().day, kToday);

    dynamic_cast<TListBox&>(*main->ChildWithId(IDC_ENTRYLIST)).SetSelIndex(0);
    seam.OnDialog([](TDialog& statistics) {
        EXPECT_EQ(statistics.GetWindowText(), "Statistical Information");
        return IDOK;
    });
    main->Respond({WindowEvent::Kind::Command, CM_STATISTICS});
    EXPECT_EQ(main->Checker()->LastCheck().day, 0);

    int announcements = 0;
    seam.OnDialog([&announcements](TDialog& announcement) {
        announcements += announcement.GetWindowText() == "Datelark - Upcoming Event!" ? 1 : 0;
        return IDCANCEL;
    });
    clock.Set(Moment(12, 0, 2));
    seam.FireTimers();
    EXPECT_EQ(announcements, 1);
}

// With the program's own seam the timer is a Qt timer of one second; nothing here waits for it.
using MainTimerQt = MainDialogFixture<testing::Test>;

TEST_F(MainTimerQt, TheTimerIsAQtTimerOfOneSecond)
{
    OpenWindow("");
    const auto& timers = main->Impl().timers;
    ASSERT_EQ(timers.count(1234u), 1u);
    EXPECT_TRUE(timers.at(1234u)->isActive());
    EXPECT_EQ(timers.at(1234u)->interval(), 1000);
    main->Destroy();
}

// "Remind me tomorrow" is a button of the announcement's notification and an item of the tray's
// menu while the announcement is open; either closes it as Cancel does and brings it back at
// tomorrow's check, when its window says no more.
TEST_F(MainTimerTest, RemindMeTomorrowClosesTheAnnouncementAndBringsItBackTheNextDay)
{
    struct Case
    {
        const char* name;
        std::function<bool()> choose;
    };
    const Case cases[] = {
        {"the notification's button",
         [this] {
             EXPECT_EQ(seam.NotificationActions(1), std::vector<std::string>{"Remind me tomorrow"});
             return seam.PressNotificationAction(1, "Remind me tomorrow");
         }},
        {"the tray's menu",
         [this] {
             EXPECT_EQ(frame->TrayActionLabel(), "&Remind me tomorrow");
             return frame->ChooseTrayAction();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove((dir / "snoozed.txt").c_str());
        WriteText(dir / "timer.txt", std::to_string(kToday - 1) + "\n");
        clock.Set(Moment(12, 0, 0));
        OpenWindow(SaveDueBook(), true);
        clock.Set(Moment(12, 0, 1));
        seam.OnDialog([&](TDialog& announcement) {
            announcement.ChildWithId(IDC_NOTES)->SetWindowText("not kept");
            EXPECT_TRUE(c.choose());
            EXPECT_TRUE(announcement.HasEnded());
            return 0;
        });
        const size_t before = seam.Events().size();
        seam.FireTimers();

        EXPECT_EQ(main->Book().IsModified(), 0) << "nothing stored";
        EXPECT_EQ(seam.History().back().result, CheckerHost::kAnnouncementSnoozed);
        EXPECT_EQ(frame->TrayActionLabel(), "") << "only while the announcement is open";
        const std::vector<std::string> events = EventsSince(before);
        EXPECT_NE(
            std::find(events.begin(), events.end(), "withdraw Ann Example's birthday tomorrow"),
            events.end());

        // The next day, the event's own: once more, though its window was announced already.
        clock.Set(Moment(12, 0, 1) + 86'400);
        seam.OnDialog([](TDialog&) { return IDCANCEL; });
        seam.FireTimers();
        EXPECT_EQ(seam.Notifications().back().text, "Ann Example's birthday today");
        EXPECT_TRUE(
            seam.NotificationActions(static_cast<unsigned>(seam.Notifications().size())).empty())
            << "on the day itself there is no tomorrow to remind on";
        EXPECT_TRUE(seam.Problems().empty());
        Close();
        seam.ClearHistory();
    }
}

TEST_F(MainTimerTest, RemindAgainOnTheDayIsTheUsersSettingOffUntilChosen)
{
    desktop::TUserSettings::WriteList("remindOnTheDay", {});
    OpenWindow("", true);
    EXPECT_FALSE(main->Checker()->RemindsOnTheDay());

    Run(CM_REMINDONDAY);
    EXPECT_TRUE(main->Checker()->RemindsOnTheDay());
    EXPECT_EQ(desktop::TUserSettings::ReadList("remindOnTheDay"), std::vector<std::string>{"on"});
    Close();

    OpenWindow("", true);
    EXPECT_TRUE(main->Checker()->RemindsOnTheDay()) << "kept for the next start";
    Run(CM_REMINDONDAY);
    EXPECT_FALSE(main->Checker()->RemindsOnTheDay());
    EXPECT_EQ(desktop::TUserSettings::ReadList("remindOnTheDay"), std::vector<std::string>{"off"});
}
