// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TBDialogMain.h"

#include "book/BdayDoc.h"
#include "book/BookEntries.h"
#include "book/BookFiles.h"
#include "book/EntryDate.h"
#include "calendar/Clock.h"
#include "framework/TComboBox.h"
#include "framework/TEdit.h"
#include "framework/TListBox.h"
#include "framework/TRadioButton.h"
#include "framework/WinTypes.h"
#include "resources/ResourceIds.h"
#include "support/MainDialogFixture.h"
#include "support/WaitFor.h"
#include "text/Cp1252.h"

#include "framework/qt/ListBoxWidget.h"
#include "framework/qt/WindowImpl.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

struct Line
{
    std::string text;
    uint32_t slot;
    bool operator==(const Line&) const = default;
};

struct Flags
{
    int16_t modified;
    int16_t pristine;
    bool operator==(const Flags&) const = default;
};

// Slots 0, 1 and 2, listed as Adams (1), Brown (2), Young (0).
const std::vector<std::pair<int16_t, BdayEntry>> kThreeEntries = {
    {0, Person("Yvonne", "Young")},
    {1, WithNotes(Person("Alan", "Adams"), "books\r\nscarves")},
    {2, Person("Bea", "Brown")},
};

TEdit& EditorEdit(TDialog& editor, int id)
{
    return *dynamic_cast<TEdit*>(editor.ChildWithId(id));
}

void Retype(TDialog& editor, int id, const char* text)
{
    EditorEdit(editor, id).SetWindowText("");
    EditorEdit(editor, id).Type(text);
}

class MainEntryTest : public MainDialogTest
{
protected:
    void SetUp() override
    {
        MainDialogTest::SetUp();
        int64_t seconds = 0;
        ASSERT_TRUE(ParseLocalMoment("2025-05-05 08:00:00", seconds));
        clock.Set(seconds);
    }

    // The main window on a document holding these entries, so that the book starts loaded and
    // unmodified.
    void Open(const std::vector<std::pair<int16_t, BdayEntry>>& entries)
    {
        OpenWindow(SaveBook(entries));
    }

    // Every slot used but these.
    void OpenAllBut(std::vector<int16_t> freeSlots)
    {
        std::vector<std::pair<int16_t, BdayEntry>> entries;
        for (int16_t slot = 0; slot < kSlotCount; ++slot) {
            if (std::find(freeSlots.begin(), freeSlots.end(), slot) == freeSlots.end()) {
                entries.push_back({slot, Person("Filler", std::to_string(slot).c_str())});
            }
        }
        Open(entries);
    }

    std::vector<Line> Lines()
    {
        std::vector<Line> lines;
        for (int i = 0; i < List().GetCount(); ++i) {
            lines.push_back({List().GetString(i), List().GetItemData(i)});
        }
        return lines;
    }

    Flags BookFlags() { return {main->Book().IsModified(), main->Book().IsPristine()}; }

    // The slot's bytes, or nothing when it is free.
    std::string SlotBytes(int16_t slot)
    {
        BdayEntry entry;
        if (main->Book().GetEntry(EntryQuery::At, slot, entry) == 0) {
            return {};
        }
        return std::string(reinterpret_cast<const char*>(&entry), sizeof entry);
    }

    BdayEntry EntryAt(int16_t slot)
    {
        BdayEntry entry;
        EXPECT_EQ(main->Book().GetEntry(EntryQuery::At, slot, entry), 1) << "slot " << slot;
        return entry;
    }

    void Press(int command) { ClickControl(*main, command); }

    // Presses Add and, in the editor, names the new entry.
    void AddNamed(const char* first, const char* last)
    {
        seam.OnDialog([first, last](TDialog& editor) {
            EditorEdit(editor, IDC_FIRSTNAME).Type(first);
            EditorEdit(editor, IDC_LASTNAME).Type(last);
            return IDOK;
        });
        Press(CM_ADD);
    }

    bool AnyDialogShown() const
    {
        for (const ScriptedSeam::Shown& shown : seam.History()) {
            if (shown.kind == ScriptedSeam::Shown::Kind::Dialog) {
                return true;
            }
        }
        return false;
    }

    FixedClock clock{0};
    ScopedClock installedClock{clock};
};

} // namespace

TEST_F(MainEntryTest, CommandsWithoutASelectionSaySoAndChangeNothing)
{
    struct Case
    {
        const char* name;
        int command;
        const char* message;
    };
    const Case kCases[] = {
        {"edit", CM_EDIT, "You must select an entry before editing it."},
        {"delete", CM_DELETE, "You must select an entry before deleting it."},
        {"statistics", CM_STATISTICS, "You must select an entry before viewing its statistics."},
    };
    Open(kThreeEntries);
    const std::vector<Line> lines = Lines();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        seam.ClearHistory();
        seam.AnswerMessage(IDOK);
        Press(c.command);
        ASSERT_EQ(seam.History().size(), 1U); // the message and no dialog
        const ScriptedSeam::Shown& shown = seam.History()[0];
        EXPECT_EQ(shown.text, c.message);
        EXPECT_EQ(shown.caption, "Datelark");
        EXPECT_EQ(shown.style, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_EQ(Lines(), lines);
        EXPECT_EQ(BookFlags(), (Flags{0, 0}));
    }
}

TEST_F(MainEntryTest, AddWithEverySlotUsedSaysThereIsNoRoomAndOpensNoEditor)
{
    OpenAllBut({});
    seam.AnswerMessage(IDOK);
    Press(CM_ADD);
    const auto messages = seam.Messages();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].text, "There is no more room\nto place a new entry.");
    EXPECT_EQ(messages[0].caption, "Datelark - Error");
    EXPECT_EQ(messages[0].style, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_FALSE(AnyDialogShown());
    EXPECT_EQ(BookFlags(), (Flags{0, 0}));
}

TEST_F(MainEntryTest, AddTakesTheLowestFreeSlot)
{
    OpenAllBut({3, 10});
    AddNamed("New", "One");
    EXPECT_EQ(std::string(FieldText(EntryAt(3).lastName)), "One");
    EXPECT_EQ(EntryAt(3).inUse, 1);
    EXPECT_EQ(BookFlags(), (Flags{1, 0}));
    EXPECT_EQ(List().GetCount(), 63);
    EXPECT_EQ(List().GetSelIndex(), -1);
    const std::vector<Line> lines = Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), Line{"One, New  (Current)", 3}), lines.end());

    AddNamed("New", "Two");
    EXPECT_EQ(std::string(FieldText(EntryAt(10).lastName)), "Two");
    EXPECT_EQ(List().GetCount(), 64);
}

TEST_F(MainEntryTest, AddStartsFromTheDefaultsWhateverTheLastEditLeft)
{
    Open(kThreeEntries);
    List().SetSelIndex(0); // Adams, with notes
    seam.OnDialog([](TDialog&) { return IDCANCEL; });
    Press(CM_EDIT);
    seam.OnDialog([](TDialog& editor) {
        EXPECT_EQ(EditorEdit(editor, IDC_FIRSTNAME).GetWindowText(), "");
        EXPECT_EQ(EditorEdit(editor, IDC_DAY).GetWindowText(), "01");
        EXPECT_EQ(dynamic_cast<TComboBox*>(editor.ChildWithId(IDC_MONTH))->GetSelIndex(), 0);
        EXPECT_EQ(EditorEdit(editor, IDC_YEAR).GetWindowText(), "1900");
        EXPECT_EQ(EditorEdit(editor, IDC_NOTES).GetWindowText(), "");
        return IDCANCEL;
    });
    Press(CM_ADD);
}

TEST_F(MainEntryTest, CancelInTheEditorLeavesTheBookAndTheListAsTheyWere)
{
    Open(kThreeEntries);
    List().SetSelIndex(1);
    const std::vector<Line> lines = Lines();
    const std::string brown = SlotBytes(2);
    const auto typeAndCancel = [](TDialog& editor) {
        EditorEdit(editor, IDC_LASTNAME).Type("Changed");
        ClickControl(editor, IDC_ANNIVERSARY);
        return IDCANCEL;
    };
    for (const int command : {CM_ADD, CM_EDIT}) {
        SCOPED_TRACE(command);
        seam.OnDialog(typeAndCancel);
        Press(command);
        EXPECT_EQ(Lines(), lines);
        EXPECT_EQ(List().GetSelIndex(), 1);
        EXPECT_EQ(SlotBytes(2), brown);
        EXPECT_EQ(SlotBytes(3), "");
        EXPECT_EQ(BookFlags(), (Flags{0, 0}));
    }
}

TEST_F(MainEntryTest, EditShowsTheDateAsTheEditorWritesItAndStoresItBack)
{
    struct Case
    {
        const char* name;
        int32_t year, month, day;
        const char* shownDay;
        int shownMonth;
        const char* shownYear;
    };
    const Case kCases[] = {
        // clang-format off
        {"5 March 812",  812, 3,  5, "05", 2, "0812"},
        {"15 March -44", -44, 3, 15, "15", 2, "-0044"},
        {"31 Dec 4000", 4000, 12, 31, "31", 11, "4000"},
        // clang-format on
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        BdayEntry entry = Person("Old", "Timer");
        entry.date = DateFields{c.year, c.month, c.day, 13, 14, 15, 16};
        entry.stamp.day = 7;
        entry.stamp.ms = 12'345;
        Open({{5, entry}});
        List().SetSelIndex(0);
        seam.OnDialog([&c](TDialog& editor) {
            EXPECT_EQ(EditorEdit(editor, IDC_DAY).GetWindowText(), c.shownDay);
            auto* month = dynamic_cast<TComboBox*>(editor.ChildWithId(IDC_MONTH));
            EXPECT_EQ(month->GetSelIndex(), c.shownMonth);
            EXPECT_EQ(month->GetCount(), 12);
            EXPECT_EQ(EditorEdit(editor, IDC_YEAR).GetWindowText(), c.shownYear);
            return IDOK;
        });
        Press(CM_EDIT);

        const BdayEntry stored = EntryAt(5);
        const DateFields date{c.year, c.month, c.day, 0, 0, 0, 0};
        EXPECT_EQ(std::memcmp(&stored.date, &date, sizeof date), 0);
        DateStamp expected;
        expected.SetFromFields(date);
        EXPECT_EQ(int32_t{stored.stamp.day}, expected.day);
        EXPECT_EQ(int32_t{stored.stamp.ms}, 0);
        EXPECT_EQ(std::string(FieldText(stored.firstName)), "Old");
        EXPECT_EQ(BookFlags(), (Flags{1, 0})); // stored again, though nothing changed
        EXPECT_EQ(List().GetSelIndex(), -1);
    }
}

TEST_F(MainEntryTest, EditFromTheButtonTheMenuOrADoubleClickWorksOnTheSlotOfTheLine)
{
    struct Case
    {
        const char* name;
        std::function<void()> trigger;
    };
    const Case kCases[] = {
        {"button",
         [this] {
             List().SetSelIndex(0);
             Press(CM_EDIT);
         }},
        {"menu",
         [this] {
             List().SetSelIndex(0);
             main->Respond({WindowEvent::Kind::Command, CM_EDIT});
         }},
        {"double click", [this] { List().DoubleClick(0); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Open(kThreeEntries);
        seam.OnDialog([](TDialog& editor) {
            EXPECT_EQ(EditorEdit(editor, IDC_FIRSTNAME).GetWindowText(), "Alan");
            Retype(editor, IDC_LASTNAME, "Zed");
            ClickControl(editor, IDC_ANNIVERSARY);
            return IDOK;
        });
        c.trigger();
        const std::vector<Line> expected = {
            {"Brown, Bea  (Current)", 2},
            {"Young, Yvonne  (Current)", 0},
            {"Zed, Alan  (Anniversary)", 1},
        };
        EXPECT_EQ(Lines(), expected);
        EXPECT_EQ(std::string(FieldText(EntryAt(1).notes)), "books\r\nscarves");
    }
}

TEST_F(MainEntryTest, DeleteAsksAndFreesTheSlotOnlyOnYes)
{
    Open(kThreeEntries);
    List().SetSelIndex(0); // Adams, slot 1
    const std::vector<Line> lines = Lines();
    seam.AnswerMessage(IDNO);
    Press(CM_DELETE);
    ASSERT_EQ(seam.Messages().size(), 1U);
    EXPECT_EQ(seam.Messages()[0].text, "Are you sure you want to delete this entry?");
    EXPECT_EQ(seam.Messages()[0].caption, "Datelark - Delete");
    EXPECT_EQ(seam.Messages()[0].style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(Lines(), lines);
    EXPECT_EQ(List().GetSelIndex(), 0);
    EXPECT_EQ(BookFlags(), (Flags{0, 0}));

    seam.AnswerMessage(IDYES);
    Press(CM_DELETE);
    EXPECT_EQ(SlotBytes(1), "");
    const std::vector<Line> expected = {{"Brown, Bea  (Current)", 2},
                                        {"Young, Yvonne  (Current)", 0}};
    EXPECT_EQ(Lines(), expected);
    EXPECT_EQ(List().GetSelIndex(), -1);
    EXPECT_EQ(main->Book().IsModified(), 1);
    int16_t freeSlot = -1;
    main->Book().FindFreeSlot(freeSlot);
    EXPECT_EQ(freeSlot, 1);
}

TEST_F(MainEntryTest, StatisticsStoresTheEditedNotesOnOkAndNothingOnCancel)
{
    Open(kThreeEntries);
    List().SetSelIndex(0); // Adams, slot 1
    const std::vector<Line> lines = Lines();
    const std::string before = SlotBytes(1);
    const auto addANote = [](int button) {
        return [button](TDialog& statistics) {
            EXPECT_EQ(statistics.GetWindowText(), "Statistical Information");
            EXPECT_EQ(statistics.ChildWithId(IDC_NOTES)->GetWindowText(), "books\r\nscarves");
            dynamic_cast<TEdit*>(statistics.ChildWithId(IDC_NOTES))->Type("\nno socks");
            return button;
        };
    };

    seam.OnDialog(addANote(IDCANCEL));
    Press(CM_STATISTICS);
    EXPECT_EQ(SlotBytes(1), before);
    EXPECT_EQ(Lines(), lines);
    EXPECT_EQ(List().GetSelIndex(), 0);
    EXPECT_EQ(BookFlags(), (Flags{0, 0}));

    seam.OnDialog(addANote(IDOK));
    Press(CM_STATISTICS);
    BdayEntry stored = EntryAt(1);
    EXPECT_EQ(std::string(FieldText(stored.notes)), "books\r\nscarves\r\nno socks");
    SetFieldText(stored.notes, "books\r\nscarves");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&stored), sizeof stored), before);
    EXPECT_EQ(Lines(), lines);
    EXPECT_EQ(List().GetSelIndex(), -1);
    EXPECT_EQ(BookFlags(), (Flags{1, 0}));
    ASSERT_EQ(seam.History().size(), 2U);
    EXPECT_EQ(seam.History()[1].resourceId, IDD_STAT);
}

TEST_F(MainEntryTest, StatisticsOkWithTheNotesUnchangedStillMarksTheBookModified)
{
    Open(kThreeEntries);
    List().SetSelIndex(2);
    seam.OnDialog([](TDialog&) { return IDOK; });
    Press(CM_STATISTICS);
    EXPECT_EQ(BookFlags(), (Flags{1, 0}));
    EXPECT_EQ(List().GetSelIndex(), -1);
}

// Only a slot number past the book's last is refused; a line can carry one only by mistake.
TEST_F(MainEntryTest, AStoreTheBookRefusesIsReported)
{
    Open(kThreeEntries);
    const auto selectSlot64 = [this] {
        const int index = List().AddString("Ghost, Slot  (Current)");
        List().SetItemData(index, kSlotCount);
        List().SetSelIndex(index);
    };

    selectSlot64();
    seam.OnDialog([](TDialog& editor) {
        Retype(editor, IDC_DAY, "1");
        Retype(editor, IDC_YEAR, "1999");
        dynamic_cast<TComboBox*>(editor.ChildWithId(IDC_MONTH))->SetSelIndex(0);
        return IDOK;
    });
    seam.AnswerMessage(IDOK);
    Press(CM_EDIT);
    ASSERT_EQ(seam.Messages().size(), 1U);
    EXPECT_EQ(seam.Messages()[0].text, "Could not put entry in list");
    EXPECT_EQ(seam.Messages()[0].caption, "Datelark - Error");
    EXPECT_EQ(seam.Messages()[0].style, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(List().GetCount(), 4); // not rebuilt

    seam.ClearHistory();
    seam.OnDialog([](TDialog&) { return IDOK; });
    seam.AnswerMessage(IDOK);
    Press(CM_STATISTICS);
    ASSERT_EQ(seam.Messages().size(), 1U);
    EXPECT_EQ(seam.Messages()[0].text, "Could not update entry data.");
    EXPECT_EQ(seam.Messages()[0].caption, "Datelark - Error");
    EXPECT_EQ(seam.Messages()[0].style, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(List().GetCount(), 3); // rebuilt all the same
    EXPECT_EQ(BookFlags(), (Flags{0, 0}));
}

// A birthday without a year shows an empty year field; leaving it empty keeps it without one,
// typing a year gives it that year, and emptying the field of a dated entry takes its year away.
TEST_F(MainEntryTest, AnEmptyYearFieldIsABirthdayWithoutAYear)
{
    BdayEntry yearless = Person("No", "Year");
    ASSERT_TRUE(SetYearlessDate(yearless, 2, 29));
    const BdayEntry imported =
        WithNotes(WithDate(Person("Old", "Import"), 0, 2, 29), "Year unknown");
    struct Case
    {
        const char* name;
        BdayEntry entry;
        const char* shownYear;
        const char* typedYear;
        DateKind stored;
        int32_t storedYear;
    };
    const Case kCases[] = {
        // clang-format off
        {"kept without a year",     yearless,                   "",     nullptr, DateKind::Yearless, 0},
        {"an earlier import's",     imported,                   "",     nullptr, DateKind::Yearless, 0},
        {"given a year",            yearless,                   "",     "1996",  DateKind::Dated,    1996},
        {"blanks are no year",      WithDate(Person("A", "B"), 1996, 2, 29), "1996", "  ", DateKind::Yearless, 0},
        {"year 0 typed stays dated", yearless,                  "",     "0",     DateKind::Dated,    0},
        // clang-format on
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Open({{5, c.entry}});
        List().SetSelIndex(0);
        seam.OnDialog([&c](TDialog& editor) {
            EXPECT_EQ(EditorEdit(editor, IDC_YEAR).GetWindowText(), c.shownYear);
            if (c.typedYear != nullptr) {
                Retype(editor, IDC_YEAR, c.typedYear);
            }
            return IDOK;
        });
        Press(CM_EDIT);
        const BdayEntry stored = EntryAt(5);
        EXPECT_EQ(DateKindOf(stored), c.stored);
        EXPECT_EQ(int32_t{stored.date.year}, c.storedYear);
        EXPECT_EQ(int32_t{stored.date.month}, 2);
        EXPECT_EQ(int32_t{stored.date.day}, 29);
        EXPECT_EQ(int32_t{stored.stamp.day}, DayOf(c.storedYear, 2, 29));
        EXPECT_EQ(int32_t{stored.stamp.ms}, 0);
    }
}

// After every command that rebuilds the list nothing is selected, and the list that kept the
// keyboard shows that it has it: Enter edits the selected line, Add and Delete work from the
// keyboard, and each leaves the frame drawn around the list.
TEST_F(MainEntryTest, TheListShowsItHasTheKeyboardAfterEveryCommandThatRebuildsIt)
{
    Open(kThreeEntries);
    auto* widget = dynamic_cast<framework::ListBoxWidget*>(framework::WidgetOf(&List()));
    ASSERT_NE(widget, nullptr);
    QWidget* window = widget->window();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(WaitFor([window] { return window->isActiveWindow(); }));
    widget->setFocus();
    EXPECT_TRUE(widget->ShowsListFocus()) << "at the start";
    const struct
    {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"Enter on a line",
         [&] {
             List().SetSelIndex(1);
             EXPECT_FALSE(widget->ShowsListFocus());
             seam.OnDialog([](TDialog&) { return IDOK; });
             QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
             QApplication::sendEvent(widget, &enter);
         }},
        {"Add", [&] { AddNamed("Cleo", "Clark"); }},
        {"Delete",
         [&] {
             List().SetSelIndex(0);
             seam.AnswerMessage(IDYES);
             main->Respond({WindowEvent::Kind::Command, CM_DELETE});
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const size_t shown = seam.History().size();

        step.act();

        EXPECT_GT(seam.History().size(), shown) << "the command ran";
        EXPECT_TRUE(widget->hasFocus());
        EXPECT_EQ(List().GetSelIndex(), -1);
        EXPECT_TRUE(widget->ShowsListFocus());
    }
}
