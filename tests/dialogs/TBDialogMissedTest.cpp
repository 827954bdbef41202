// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TBDialogMissed.h"

#include "app/TBDialogMain.h"
#include "book/BdayDoc.h"
#include "book/BookEntries.h"
#include "book/BookFiles.h"
#include "calendar/Clock.h"
#include "calendar/DateStamp.h"
#include "desktop/FileWatchTestHooks.h"
#include "dialogs/MessageOwners.h"
#include "framework/TEdit.h"
#include "framework/TListBox.h"
#include "framework/WinTypes.h"
#include "reminder/BdyChecker.h"
#include "reminder/MissedEvents.h"
#include "resources/ResourceIds.h"
#include "support/MainDialogFixture.h"
#include "text/Cp1252.h"

#include "framework/qt/WindowImpl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int32_t kToday = DayOf(2024, 6, 12); // a Wednesday

int64_t Moment(int32_t day, int hour)
{
    return (int64_t{day} - kUnixEpochDay) * 86'400 + hour * 3'600;
}

TListBox& List(TDialog& window)
{
    return *dynamic_cast<TListBox*>(window.ChildWithId(IDC_MISSEDLIST));
}

std::vector<std::string> ListLines(TDialog& window)
{
    const TListBox& list = List(window);
    std::vector<std::string> lines;
    for (int i = 0; i < list.GetCount(); ++i) {
        lines.push_back(list.GetString(i));
    }
    return lines;
}

int VisibleMissedWindows()
{
    int count = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() &&
            widget->windowTitle() == QStringLiteral("Missed while Datelark was closed")) {
            ++count;
        }
    }
    return count;
}

std::string NotesOf(const BdayDoc& book, int16_t slot)
{
    BdayEntry entry;
    EXPECT_EQ(book.GetEntry(EntryQuery::At, slot, entry), 1);
    return std::string(FieldText(entry.notes));
}

// The window over a book of two entries, with a parent window of its own.
class TBDialogMissedTest : public OwnerSeamTest
{
protected:
    TBDialogMissedTest()
    {
        book.StoreEntry(2, WithNotes(MakeEntry("Ann", "Adams", 1980, 6, 7), "slot 2"));
        book.StoreEntry(5, WithNotes(MakeEntry("Bea", "Adams", 1980, 6, 10), "slot 5"));
        BookSettings settings;
        book.GetSettings(settings);
        events = FindMissedEvents(book, settings, DayOf(2024, 6, 5), kToday);
        parent.Create();
    }

    // A window to stand for the main dialog, built from the About template.
    class Parent : public TDialog
    {
    public:
        Parent() : TDialog(nullptr, IDD_ABOUT) {}
    };

    FixedClock clock{Moment(kToday, 13)};
    ScopedClock installed{clock};
    BdayDoc book;
    std::vector<MissedEvent> events;
    Parent parent;
    int stored = 0;
    TBDialogMissed window{&parent, book, [this] { ++stored; }};
};

} // namespace

TEST_F(TBDialogMissedTest, ListsTheEventsInAWindowBesideItsParent)
{
    ASSERT_EQ(events.size(), 2u);
    window.ShowEvents(events);

    EXPECT_EQ(ListLines(window), (std::vector<std::string>{
                                     "Friday, June 7, 2024  Ann Adams  birthday, 44 years",
                                     "Monday, June 10, 2024  Bea Adams  birthday, 44 years",
                                 }));
    EXPECT_EQ(List(window).GetSelIndex(), 0);
    EXPECT_EQ(window.GetWindowText(), "Missed while Datelark was closed");
    QWidget* shown = framework::WidgetOf(&window);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(window.IsModeless());
    EXPECT_TRUE(shown->isWindow());
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(shown->isModal());
    EXPECT_EQ(shown->parentWidget(), framework::WidgetOf(&parent));
    EXPECT_TRUE(seam.History().empty()); // nothing modal was asked
}

TEST_F(TBDialogMissedTest, StatisticsOpenForTheSelectedEventsSlotAndOkStoresTheNotes)
{
    window.ShowEvents(events);
    List(window).SetSelIndex(1);
    seam.OnDialog([](TDialog& statistics) {
        auto& notes = *dynamic_cast<TEdit*>(statistics.ChildWithId(IDC_NOTES));
        EXPECT_EQ(notes.GetWindowText(), "slot 5");
        notes.SetWindowText("called her");
        return IDOK;
    });

    ClickControl(window, IDC_MISSEDSTATISTICS);

    ASSERT_EQ(seam.History().size(), 1u);
    EXPECT_EQ(seam.History()[0].resourceId, IDD_STAT);
    EXPECT_EQ(seam.History()[0].text, "Statistical Information");
    EXPECT_EQ(NotesOf(book, 5), "called her");
    EXPECT_EQ(NotesOf(book, 2), "slot 2");
    EXPECT_EQ(stored, 1);
    EXPECT_TRUE(window.IsWindow()); // the list stays for the next event
}

TEST_F(TBDialogMissedTest, ADoubleClickOpensTheStatisticsAndCancelStoresNothing)
{
    window.ShowEvents(events);
    seam.OnDialog([](TDialog& statistics) {
        dynamic_cast<TEdit*>(statistics.ChildWithId(IDC_NOTES))->SetWindowText("changed");
        return IDCANCEL;
    });

    List(window).DoubleClick(0);

    ASSERT_EQ(seam.History().size(), 1u);
    EXPECT_EQ(NotesOf(book, 2), "slot 2");
    EXPECT_EQ(stored, 0);
    EXPECT_EQ(book.IsModified(), 1); // from the set-up's stores, not from the Cancel
}

TEST_F(TBDialogMissedTest, AnEntryNoLongerInTheBookIsSaidSo)
{
    window.ShowEvents(events);
    book.ClearSlot(2);
    seam.AnswerMessage(IDOK);

    ClickControl(window, IDC_MISSEDSTATISTICS);

    ASSERT_EQ(seam.Messages().size(), 1u);
    EXPECT_EQ(seam.Messages()[0].text, "The entry of this event is no longer in the book.");
    EXPECT_EQ(seam.Messages()[0].style, unsigned{MB_OK | MB_ICONEXCLAMATION});
    EXPECT_EQ(seam.Owners()[0], &window);
    EXPECT_EQ(seam.History().size(), 1u); // no statistics opened
}

TEST_F(TBDialogMissedTest, CloseEscapeAndTheCloseBoxCloseTheWindowButNotTheObject)
{
    struct Case
    {
        const char* name;
        void (*close)(TDialog&);
    };
    const Case cases[] = {
        {"Close", [](TDialog& w) { ClickControl(w, IDCANCEL); }},
        {"Escape",
         [](TDialog& w) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(framework::WidgetOf(&w), &escape);
         }},
        {"close box", [](TDialog& w) { framework::WidgetOf(&w)->close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.ShowEvents(events);
        ASSERT_TRUE(window.IsWindow());

        c.close(window);

        EXPECT_FALSE(window.IsWindow());
        EXPECT_EQ(window.Events().size(), 2u);
    }
}

namespace {

// The main dialog with its engine in a directory of the test's own for "timer.txt"; the book
// has nothing due on the test's days, so a pass opens no announcement.
class MainMissedTest : public MainDialogFixture<OwnerSeamTest>
{
protected:
    void SetUp() override
    {
        MainDialogFixture::SetUp();
        SaveBook({{2, WithNotes(MakeEntry("Ann", "Adams", 1980, 6, 7), "slot 2")},
                  {5, WithNotes(MakeEntry("Bea", "Adams", 1980, 6, 10), "slot 5")},
                  {7, WithNotes(MakeEntry("Cid", "Adams", 1980, 6, 14), "slot 7")},
                  {9, WithNotes(MakeEntry("Dot", "Adams", 1980, 6, 20), "slot 9")}});
        const std::string line = std::to_string(DayOf(2024, 6, 5)) + "\n";
        WriteBytes(dir / "timer.txt", {line.begin(), line.end()});
    }
    FixedClock clock{Moment(DayOf(2024, 6, 11), 13)}; // a Tuesday
    ScopedClock installed{clock};
};

} // namespace

TEST_F(MainMissedTest, APassAfterClosedDaysOpensOneWindowThatALaterPassRefreshes)
{
    OpenWindow(dir / "book.dlk");
    EXPECT_EQ(main->MissedWindow(), nullptr);

    seam.FireTimers();
    TBDialogMissed* window = main->MissedWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsWindow());
    EXPECT_EQ(framework::WidgetOf(window)->parentWidget(), framework::WidgetOf(main));
    const QRect mainFrame = framework::WidgetOf(main)->window()->frameGeometry();
    const QRect missedFrame = framework::WidgetOf(window)->frameGeometry();
    EXPECT_FALSE(missedFrame.intersects(mainFrame)) << "beside the main window, not over it";
    EXPECT_EQ(ListLines(*window), (std::vector<std::string>{
                                      "Friday, June 7, 2024  Ann Adams  birthday, 44 years",
                                      "Monday, June 10, 2024  Bea Adams  birthday, 44 years",
                                  }));

    // The machine slept from Tuesday to Saturday with the program running.
    clock.Set(Moment(DayOf(2024, 6, 15), 13));
    seam.FireTimers();

    EXPECT_EQ(main->MissedWindow(), window);
    EXPECT_EQ(VisibleMissedWindows(), 1);
    EXPECT_EQ(ListLines(*window), (std::vector<std::string>{
                                      "Friday, June 14, 2024  Cid Adams  birthday, 44 years",
                                  }));
    // Each list is told on the desktop as well; nothing else was shown.
    const auto notices = seam.Notifications();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].text, "2 events while Datelark was closed");
    EXPECT_EQ(notices[0].caption, "Friday, June 7, 2024  Ann Adams  birthday, 44 years\n"
                                  "Monday, June 10, 2024  Bea Adams  birthday, 44 years");
    EXPECT_EQ(notices[1].text, "1 event while Datelark was closed");
    EXPECT_EQ(seam.History().size(), notices.size());
    EXPECT_EQ(seam.Withdrawn(), std::vector<unsigned>{1u}) << "the later list replaced it";

    // Closing the window takes its notification off the desktop too.
    window->Respond({WindowEvent::Kind::Command, IDCANCEL});
    EXPECT_FALSE(window->IsWindow());
    EXPECT_EQ(seam.Withdrawn(), (std::vector<unsigned>{1u, 2u}));
}

TEST_F(MainMissedTest, NewAndOpenCloseTheWindowOfTheOldBooksEvents)
{
    OpenWindow(dir / "book.dlk");
    seam.FireTimers();
    ASSERT_NE(main->MissedWindow(), nullptr);

    main->Respond({WindowEvent::Kind::Command, CM_FILENEW});
    EXPECT_EQ(main->MissedWindow(), nullptr);

    main->Checker()->WriteLastCheck(DayOf(2024, 6, 5));
    seam.FireTimers();
    EXPECT_EQ(main->MissedWindow(), nullptr) << "a new book has no missed events";
    main->OpenDocument(dir / "book.dlk");
    main->Checker()->WriteLastCheck(DayOf(2024, 6, 5));
    seam.FireTimers();
    ASSERT_NE(main->MissedWindow(), nullptr);

    main->OpenDocument(dir / "book.dlk");
    EXPECT_EQ(main->MissedWindow(), nullptr);
    EXPECT_EQ(VisibleMissedWindows(), 0);
}

// Another program's save loads the book again; the window stays only while every event it
// lists still has its person in its slot, since its statistics open by the slot.
class MissedReloadTest : public MainMissedTest
{
protected:
    // Whether the window of missed events is still there after another program stored Eve
    // into slot.
    bool WindowStaysWhenEveGoesInto(int16_t slot)
    {
        OpenWindow(dir / "book.dlk");
        seam.FireTimers();
        EXPECT_NE(main->MissedWindow(), nullptr);
        BdayDoc other;
        EXPECT_EQ(other.Load(dir / "book.dlk"), 1);
        other.StoreEntry(slot, WithNotes(MakeEntry("Eve", "Adams", 1980, 1, 1), ""));
        EXPECT_EQ(other.Save(dir / "book.dlk"), 1);
        EXPECT_TRUE(desktop::WaitForFileWatch(5000));
        BdayEntry loaded;
        int16_t at = slot;
        EXPECT_EQ(main->Book().GetEntry(EntryQuery::At, at, loaded), 1);
        EXPECT_EQ(FieldText(loaded.firstName), "Eve") << "the book was loaded again";
        return main->MissedWindow() != nullptr;
    }
};

TEST_F(MissedReloadTest, StaysWhenTheOtherProgramTookAFreeSlot)
{
    EXPECT_TRUE(WindowStaysWhenEveGoesInto(0));
}

TEST_F(MissedReloadTest, ClosesWhenAListedPersonsSlotHoldsSomeoneElse)
{
    EXPECT_FALSE(WindowStaysWhenEveGoesInto(2));
}

TEST_F(MainMissedTest, StatisticsOfAMissedEventStoreAsTheStatisticsCommandDoes)
{
    OpenWindow(dir / "book.dlk");
    seam.FireTimers();
    TBDialogMissed* window = main->MissedWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(main->Checker()->LastCheck().day, 0);
    seam.OnDialog([](TDialog& statistics) {
        dynamic_cast<TEdit*>(statistics.ChildWithId(IDC_NOTES))->SetWindowText("sent a card");
        return IDOK;
    });

    ClickControl(*window, IDC_MISSEDSTATISTICS);

    EXPECT_EQ(NotesOf(main->Book(), 2), "sent a card");
    EXPECT_EQ(main->Book().IsModified(), 1);
    // As after Statistics: the next tick after the check time runs today's pass again.
    EXPECT_EQ(main->Checker()->LastCheck().day, 0);
}
