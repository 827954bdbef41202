// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TBDialogMain.h"
#include "book/BdayDoc.h"
#include "book/BookEntries.h"
#include "book/BookFiles.h"
#include "book/EntryList.h"
#include "calendar/Clock.h"
#include "calendar/DateStamp.h"
#include "cli/RunProgram.h"
#include "desktop/FileWatchTestHooks.h"
#include "framework/TEdit.h"
#include "framework/TListBox.h"
#include "framework/WinTypes.h"
#include "resources/ResourceIds.h"
#include "support/MainDialogFixture.h"
#include "text/Cp1252.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Far beyond the watcher's settling time; reached only when a change went unnoticed.
constexpr int kDeadlineMs = 5000;
constexpr const char* kPrompt = "File has not been saved.\nSave it now?";
constexpr const char* kReloaded = "Reloaded: another program changed the book.";

using Slots = std::vector<std::pair<int16_t, const char*>>; // slot and last name

// Another program's save of a book holding these people: a whole new file, as Datelark and its
// companion write one.
void OtherProgramSaves(const std::string& path, const Slots& people)
{
    BdayDoc book;
    for (const auto& [slot, last] : people) {
        book.StoreEntry(slot, Person("Ann", last));
    }
    ASSERT_EQ(book.Save(path), 1);
}

// The last names of a book's entries in list order, blank-separated; "-" when it cannot be read.
std::string NamesIn(const BdayDoc& book)
{
    std::string names;
    for (const ListedEntry& listed : ListEntries(book)) {
        names += (names.empty() ? "" : " ") + listed.line.substr(0, listed.line.find(','));
    }
    return names;
}

std::string NamesIn(const std::string& path)
{
    BdayDoc book;
    return book.Load(path) == 0 ? "-" : NamesIn(book);
}

class SharedBookTest : public MainDialogTest
{
protected:
    void SetUp() override
    {
        MainDialogTest::SetUp();
        // 08:00 on a Wednesday: no check pass runs before noon.
        clock.Set((int64_t{DayOf(2024, 6, 12)} - kUnixEpochDay) * 86'400 + 8 * 3'600);
        OtherProgramSaves(book, {{3, "Adams"}, {5, "Clark"}});
    }

    static int32_t DayOf(int32_t year, int32_t month, int32_t day)
    {
        DateStamp stamp;
        stamp.SetFromFields({year, month, day, 0, 0, 0, 0});
        return stamp.day;
    }

    void Start() { MainDialogTest::OpenWindow(book); }

    // Adds Baker through the editor, as the user would.
    void AddInWindow(const char* last = "Baker")
    {
        seam.OnDialog([last](TDialog& editor) {
            dynamic_cast<TEdit*>(editor.ChildWithId(IDC_FIRSTNAME))->Type("Bob");
            dynamic_cast<TEdit*>(editor.ChildWithId(IDC_LASTNAME))->Type(last);
            return IDOK;
        });
        Run(CM_ADD);
    }

    std::string Status() { return main->ChildWithId(IDC_STATUSLINE)->GetWindowText(); }

    void Select(const char* last)
    {
        for (int i = 0; i < List().GetCount(); ++i) {
            if (List().GetString(i).rfind(std::string(last) + ",", 0) == 0) {
                List().SetSelIndex(i);
            }
        }
    }
    std::string Selected()
    {
        const int index = List().GetSelIndex();
        return index < 0 ? ""
                         : List().GetString(index).substr(0, List().GetString(index).find(','));
    }

    std::string Question() const
    {
        return "The file\n" + book +
               "\nwas changed by another program since it was opened or saved here.\n"
               "Replace it with this book?\n"
               "(No opens the changed file instead; this book's changes are lost.)";
    }

    std::string book = dir / "book.dlk";
    FixedClock clock{0};
    ScopedClock installed{clock};
};

TEST_F(SharedBookTest, AnUnchangedBookIsLoadedAgainKeepingTheSelectionWhileItsSlotIsUsed)
{
    struct Case
    {
        const char* name;
        Slots other;
        const char* names;
        const char* selected;
    };
    const Case kCases[] = {
        // clang-format off
        {"its slot still used", {{0, "Baker"}, {3, "Adams"}, {5, "Clark"}}, "Adams Baker Clark", "Clark"},
        {"its slot freed",      {{0, "Baker"}, {3, "Adams"}},               "Adams Baker",       ""},
        // clang-format on
    };
    for (const Case& c : kCases) {
        OtherProgramSaves(book, {{3, "Adams"}, {5, "Clark"}});
        Start();
        Select("Clark");

        OtherProgramSaves(book, c.other);
        ASSERT_TRUE(desktop::WaitForFileWatch(kDeadlineMs)) << c.name;

        EXPECT_EQ(NamesIn(main->Book()), c.names) << c.name;
        EXPECT_EQ(List().GetCount(), static_cast<int>(ListEntries(main->Book()).size())) << c.name;
        EXPECT_EQ(Selected(), c.selected) << c.name;
        EXPECT_EQ(main->Book().IsModified(), 0) << c.name;
        EXPECT_EQ(main->FileName(), book) << c.name;
        EXPECT_EQ(Status(), kReloaded) << c.name;
        EXPECT_TRUE(seam.Messages().empty()) << c.name;
        Close();
    }
}

TEST_F(SharedBookTest, TheReloadIsReportedForAMomentThenTheCountdownComesBack)
{
    Start();
    OtherProgramSaves(book, {{0, "Baker"}});
    ASSERT_TRUE(desktop::WaitForFileWatch(kDeadlineMs));
    for (int tick = 0; tick < 3; ++tick) {
        seam.FireTimers();
        EXPECT_EQ(Status(), kReloaded) << "tick " << tick;
    }
    seam.FireTimers();
    EXPECT_EQ(Status().rfind("Next check in", 0), 0u) << Status();
}

// The watcher looks once a second; a command that works on the book does not wait for it.
TEST_F(SharedBookTest, WhatAnotherProgramWroteAMomentAgoIsTakenInBeforeACommandWorksOnTheBook)
{
    desktop::SetFileWatchPollMs(60'000);
    Start();
    desktop::SetFileWatchPollMs(10);
    Select("Clark");
    OtherProgramSaves(book, {{0, "Baker"}, {3, "Adams"}, {5, "Clark"}});

    std::string namesInEditor;
    seam.OnDialog([&](TDialog&) {
        namesInEditor = NamesIn(main->Book());
        return IDCANCEL;
    });
    Run(CM_EDIT);
    EXPECT_EQ(namesInEditor, "Adams Baker Clark");
    EXPECT_EQ(Selected(), "Clark");

    OtherProgramSaves(book, {{0, "Baker"}, {5, "Clark"}});
    seam.AnswerMessage(IDYES);
    Run(CM_DELETE);
    EXPECT_EQ(NamesIn(main->Book()), "Baker") << "Clark deleted from the book on disk";
    EXPECT_TRUE(seam.Problems().empty());
}

TEST_F(SharedBookTest, ATouchAloneChangesNothing)
{
    Start();
    Select("Clark");
    const std::string status = Status();
    const timespec times[2] = {{1'000'000, 0}, {1'000'000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, book.c_str(), times, 0), 0);
    ASSERT_TRUE(desktop::WaitForFileWatch(kDeadlineMs));

    EXPECT_EQ(Selected(), "Clark") << "a reload would have rebuilt the list";
    EXPECT_EQ(Status(), status);
    EXPECT_EQ(main->Book().IsModified(), 0);
}

TEST_F(SharedBookTest, AChangedBookWaitsForTheSaveWhichAsksFirst)
{
    struct Case
    {
        const char* name;
        int command;              // 0: the close check
        std::vector<int> prompts; // answers to the unsaved-changes prompt
        int answer;               // to the question
        bool saveDialog;          // Save As: the dialog is answered with the same name
        const char* onDisk;       // afterwards
        const char* inWindow;     // afterwards
        bool modified;
        bool closes;
    };
    const Case kCases[] = {
        // clang-format off
        {"Save, Yes",            CM_FILESAVE,   {},      IDYES,    false, "Adams Baker Clark", "Adams Baker Clark", false, false},
        {"Save, No",             CM_FILESAVE,   {},      IDNO,     false, "Adams Dean",        "Adams Dean",        false, false},
        {"Save, Cancel",         CM_FILESAVE,   {},      IDCANCEL, false, "Adams Dean",        "Adams Baker Clark", true,  false},
        {"Save As, Yes",         CM_FILESAVEAS, {},      IDYES,    true,  "Adams Baker Clark", "Adams Baker Clark", false, false},
        {"Save As, Cancel",      CM_FILESAVEAS, {},      IDCANCEL, true,  "Adams Dean",        "Adams Baker Clark", true,  false},
        {"close, Yes then No",   0,             {IDYES}, IDNO,     false, "Adams Dean",        "Adams Dean",        false, true},
        {"close, Yes then Cancel", 0,           {IDYES}, IDCANCEL, false, "Adams Dean",        "Adams Baker Clark", true,  false},
        {"New, Yes then Yes",    CM_FILENEW,    {IDYES}, IDYES,    false, "Adams Baker Clark", "",                  false, false},
        // clang-format on
    };
    for (const Case& c : kCases) {
        seam.ClearHistory();
        OtherProgramSaves(book, {{3, "Adams"}, {5, "Clark"}});
        Start();
        AddInWindow();
        OtherProgramSaves(book, {{3, "Adams"}, {7, "Dean"}});
        ASSERT_TRUE(desktop::WaitForFileWatch(kDeadlineMs)) << c.name;
        EXPECT_EQ(NamesIn(main->Book()), "Adams Baker Clark") << c.name << ": nothing until a save";
        EXPECT_TRUE(seam.Messages().empty()) << c.name;

        seam.ClearHistory();
        for (int prompt : c.prompts) {
            seam.AnswerMessage(prompt);
        }
        seam.AnswerMessage(c.answer);
        if (c.saveDialog) {
            seam.AnswerFile(IDOK, book);
        }
        const bool closed = c.command == 0 ? main->CanClose() : (Run(c.command), false);

        const auto messages = seam.Messages();
        ASSERT_EQ(messages.size(), c.prompts.size() + 1) << c.name;
        if (!c.prompts.empty()) {
            EXPECT_EQ(messages[0].text, kPrompt) << c.name;
        }
        EXPECT_EQ(messages.back().text, Question()) << c.name;
        EXPECT_EQ(messages.back().caption, "Datelark - Information") << c.name;
        EXPECT_EQ(messages.back().style, MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON3)
            << c.name;
        EXPECT_EQ(NamesIn(book), c.onDisk) << c.name;
        EXPECT_EQ(NamesIn(main->Book()), c.inWindow) << c.name;
        EXPECT_EQ(main->Book().IsModified(), c.modified ? 1 : 0) << c.name;
        EXPECT_EQ(closed, c.closes) << c.name;
        Close();
    }
}

TEST_F(SharedBookTest, AfterTheQuestionTheSameChangeIsNotAskedAboutAgain)
{
    Start();
    AddInWindow();
    OtherProgramSaves(book, {{7, "Dean"}});
    ASSERT_TRUE(desktop::WaitForFileWatch(kDeadlineMs));
    seam.AnswerMessage(IDYES);
    Run(CM_FILESAVE);
    AddInWindow("Evans");

    Run(CM_FILESAVE);

    EXPECT_EQ(seam.Messages().size(), 1u);
    EXPECT_EQ(NamesIn(book), "Adams Baker Clark Evans");
}

TEST_F(SharedBookTest, ADocumentRemovedOrRenamedAwayIsSaidOnceAndSaveWritesItAgain)
{
    struct Case
    {
        const char* name;
        void (*act)(const std::string& path);
    };
    const Case kCases[] = {
        // clang-format off
        {"removed",      [](const std::string& p) { unlink(p.c_str()); }},
        {"renamed away", [](const std::string& p) { std::rename(p.c_str(), (p + ".old").c_str()); }},
        // clang-format on
    };
    for (const Case& c : kCases) {
        OtherProgramSaves(book, {{3, "Adams"}, {5, "Clark"}});
        Start();
        seam.AnswerMessage(IDOK);

        c.act(book);
        ASSERT_TRUE(desktop::WaitForFileWatch(kDeadlineMs)) << c.name;

        const auto messages = seam.Messages();
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0].text, "The file\n" + book +
                                        "\nwas removed or renamed by another program.\n"
                                        "This book is kept: Save writes it again.")
            << c.name;
        EXPECT_EQ(messages[0].caption, "Datelark - Information") << c.name;
        EXPECT_EQ(NamesIn(main->Book()), "Adams Clark") << c.name;
        EXPECT_EQ(main->Book().IsModified(), 1) << c.name;

        Run(CM_FILESAVE);
        EXPECT_EQ(NamesIn(book), "Adams Clark") << c.name;
        EXPECT_EQ(seam.Messages().size(), 1u) << c.name << ": no question for a file gone";
        Close();
        seam.ClearHistory();
    }
}

TEST_F(SharedBookTest, AFileChangedIntoNoBookIsReportedAndTheBookKeptForSave)
{
    Start();
    seam.AnswerMessage(IDOK);
    WriteBytes(dir / "short.dlk", {1, 2, 3});
    ASSERT_EQ(std::rename((dir / "short.dlk").c_str(), book.c_str()), 0);
    ASSERT_TRUE(desktop::WaitForFileWatch(kDeadlineMs));

    const auto messages = seam.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "The file\n" + book +
                                    "\nwas changed by another program and cannot be read: Not a "
                                    "whole Datelark document (3 bytes).\nThis book is kept: Save "
                                    "writes it again.");
    EXPECT_EQ(NamesIn(main->Book()), "Adams Clark");
    EXPECT_EQ(main->Book().IsModified(), 1);
}

// The companion, the real program, against the window both ways round.
class CompanionTest : public SharedBookTest
{
protected:
    ProgramResult Import()
    {
        const std::string cards = dir / "cards.vcf";
        const std::string text = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Grace Hopper\r\n"
                                 "BDAY:1906-12-09\r\nEND:VCARD\r\n"
                                 "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Alan Turing\r\n"
                                 "BDAY:1912-06-23\r\nEND:VCARD\r\n";
        WriteBytes(cards, {text.begin(), text.end()});
        return RunProgram(DATELARK_CLI, {"import-vcard", book, cards});
    }
};

TEST_F(CompanionTest, IsRefusedABookTheWindowHoldsWithUnsavedChanges)
{
    Start();
    AddInWindow();

    const ProgramResult result = Import();

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "datelark-cli: " + book +
                              ": open in Datelark with unsaved changes; save or close it there, "
                              "then run this again\n");
    EXPECT_EQ(NamesIn(book), "Adams Clark");
    Run(CM_FILESAVE);
    EXPECT_TRUE(seam.Messages().empty()) << "nothing changed under the window";
    EXPECT_EQ(NamesIn(book), "Adams Baker Clark");
}

TEST_F(CompanionTest, WritesABookTheWindowHoldsUnchangedAndTheWindowLoadsIt)
{
    Start();
    AddInWindow();
    Run(CM_FILESAVE); // saved: the window holds no lock any more

    const ProgramResult result = Import();
    ASSERT_TRUE(desktop::WaitForFileWatch(kDeadlineMs));

    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(NamesIn(book), "Adams Baker Clark Hopper Turing");
    EXPECT_EQ(NamesIn(main->Book()), "Adams Baker Clark Hopper Turing");
    EXPECT_EQ(main->Book().IsModified(), 0);
    EXPECT_EQ(Status(), kReloaded);
}

} // namespace
