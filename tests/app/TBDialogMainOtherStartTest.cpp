// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TBDialogMain.h"
#include "book/BdayDoc.h"
#include "book/BookEntries.h"
#include "book/BookFiles.h"
#include "book/EntryList.h"
#include "framework/TListBox.h"
#include "framework/WinTypes.h"
#include "resources/ResourceIds.h"
#include "support/MainDialogFixture.h"
#include "text/Cp1252.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// How the first program stands when a second start hands it a document. The folder holds
// old.dlk (Adams), other.dlk (Clark) and link.dlk, a link to old.dlk; a change stores Baker.
enum class Start
{
    Fresh,         // started without a name
    Loaded,        // old.dlk, as read
    LoadedChanged, // old.dlk with Baker added
};

enum class Shown
{
    Nothing,
    UnsavedChanges, // the prompt, answered as the row says
    UnableToOpen,
};

struct Case
{
    const char* name;
    Start start;
    const char* document; // as handed over, in the folder; "" for none
    const char* names;    // the list afterwards
    bool modified;
    const char* fileName; // in the folder; "" for none
    Shown shown;
    int answer = 0;                  // to the prompt
    const char* oldOnDisk = "Adams"; // what old.dlk holds afterwards
};

const Case kCases[] = {
    // clang-format off
    {"AnUnchangedBookGivesWayToTheOtherDocument", Start::Loaded,        "other.dlk",
     "Clark",       false, "other.dlk", Shown::Nothing},
    {"AFreshBookGivesWayToTheOtherDocument",      Start::Fresh,         "other.dlk",
     "Clark",       false, "other.dlk", Shown::Nothing},
    {"AChangedBookIsSavedOnYesAndGivesWay",       Start::LoadedChanged, "other.dlk",
     "Clark",       false, "other.dlk", Shown::UnsavedChanges, IDYES, "Adams Baker"},
    {"AChangedBookIsDroppedOnNoAndGivesWay",      Start::LoadedChanged, "other.dlk",
     "Clark",       false, "other.dlk", Shown::UnsavedChanges, IDNO},
    {"AChangedBookIsKeptOnCancel",                Start::LoadedChanged, "other.dlk",
     "Adams Baker", true,  "old.dlk",   Shown::UnsavedChanges, IDCANCEL},
    {"TheBookOpenUnderAnotherSpellingStays",      Start::LoadedChanged, "./old.dlk",
     "Adams Baker", true,  "old.dlk",   Shown::Nothing},
    {"TheBookOpenThroughALinkStays",              Start::LoadedChanged, "link.dlk",
     "Adams Baker", true,  "old.dlk",   Shown::Nothing},
    {"ADocumentThatCannotBeOpenedIsReported",     Start::Loaded,        "missing.dlk",
     "Adams",       false, "old.dlk",   Shown::UnableToOpen},
    {"NoDocumentOnlyBringsTheWindowToTheFront",   Start::LoadedChanged, "",
     "Adams Baker", true,  "old.dlk",   Shown::Nothing},
    // clang-format on
};

void PrintTo(const Case& row, std::ostream* out)
{
    *out << row.name;
}

class OtherStartTest : public MainDialogTest, public testing::WithParamInterface<Case>
{
protected:
    void SetUp() override
    {
        MainDialogTest::SetUp();
        WriteBook(dir / "old.dlk", "Adams");
        WriteBook(dir / "other.dlk", "Clark");
        std::filesystem::create_symlink(dir / "old.dlk", dir / "link.dlk");
    }

    static void WriteBook(const std::string& path, const char* lastName)
    {
        BdayDoc book;
        book.StoreEntry(3, Person("Ann", lastName));
        ASSERT_EQ(book.Save(path), 1);
    }

    void Begin(Start start)
    {
        OpenWindow(start == Start::Fresh ? "" : dir / "old.dlk");
        if (start == Start::LoadedChanged) {
            ASSERT_EQ(main->Book().StoreEntry(5, Person("Bob", "Baker")), 1);
            main->FillEntryList();
        }
        seam.ClearHistory();
    }
};

TEST_P(OtherStartTest, ActsAsTheTableSays)
{
    const Case& row = GetParam();
    Begin(row.start);
    const std::string document = *row.document == '\0' ? "" : dir / row.document;
    if (row.shown != Shown::Nothing) {
        seam.AnswerMessage(row.shown == Shown::UnsavedChanges ? row.answer : IDOK);
    }

    main->EvOtherStart(document);

    EXPECT_EQ(ListedNames(), row.names);
    EXPECT_EQ(main->Book().IsModified(), row.modified ? 1 : 0);
    EXPECT_EQ(main->FileName(), *row.fileName == '\0' ? "" : dir / row.fileName);
    const auto messages = seam.Messages();
    switch (row.shown) {
    case Shown::Nothing:
        EXPECT_TRUE(messages.empty());
        break;
    case Shown::UnsavedChanges:
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "File has not been saved.\nSave it now?");
        EXPECT_EQ(messages[0].caption, "Datelark - Information");
        EXPECT_EQ(messages[0].style, MB_YESNOCANCEL | MB_ICONSTOP);
        break;
    case Shown::UnableToOpen:
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Unable to open file\n" + document);
        EXPECT_EQ(messages[0].caption, "Datelark - Error");
        EXPECT_EQ(messages[0].style, MB_OK | MB_ICONEXCLAMATION);
        break;
    }
    BdayDoc old;
    ASSERT_EQ(old.Load(dir / "old.dlk"), 1);
    std::string onDisk;
    for (const ListedEntry& item : ListEntries(old)) {
        onDisk += (onDisk.empty() ? "" : " ") + item.line.substr(0, item.line.find(','));
    }
    EXPECT_EQ(onDisk, row.oldOnDisk);
    EXPECT_TRUE(seam.Problems().empty()) << seam.Problems()[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, OtherStartTest, testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(OtherStartTest, AnOpenedDocumentIsTheOneSaveWritesTo)
{
    Begin(Start::Loaded);

    main->EvOtherStart(dir / "other.dlk");
    ASSERT_EQ(main->Book().StoreEntry(5, Person("Bob", "Baker")), 1);
    main->Respond({WindowEvent::Kind::Command, CM_FILESAVE});

    BdayDoc saved;
    ASSERT_EQ(saved.Load(dir / "other.dlk"), 1);
    EXPECT_EQ(ListEntries(saved).size(), 2u);
    BdayDoc old;
    ASSERT_EQ(old.Load(dir / "old.dlk"), 1);
    EXPECT_EQ(ListEntries(old).size(), 1u);
}

} // namespace
