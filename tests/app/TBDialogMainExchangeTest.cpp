// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/BdayDoc.h"
#include "book/BookEntries.h"
#include "book/EntryList.h"
#include "cli/RunProgram.h"
#include "cli/ScopedEnv.h"
#include "framework/TListBox.h"
#include "framework/WinTypes.h"
#include "resources/ResourceIds.h"
#include "support/FileDialogDriver.h"
#include "support/MainDialogFixture.h"
#include "text/Cp1252.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Card(const std::string& name, const std::string& birthday)
{
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + name + "\r\n" +
           (birthday.empty() ? "" : "BDAY:" + birthday + "\r\n") + "END:VCARD\r\n";
}

std::string ReadText(const std::string& path)
{
    const std::vector<uint8_t> bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

void WriteText(const std::string& path, const std::string& text)
{
    WriteBytes(path, {text.begin(), text.end()});
}

// The lines of a text, each without its end; those starting with drop left out.
std::vector<std::string> Lines(const std::string& text, const std::string& drop = "\x01")
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.rfind(drop, 0) != 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

// What the import dialog showed: its summary, then its lines.
struct Report
{
    std::string summary;
    std::vector<std::string> lines;
};

class ExchangeTest : public MainDialogTest
{
protected:
    void Start(const BdayDoc& book)
    {
        BdayDoc saved = book;
        ASSERT_EQ(saved.Save(bookPath), 1);
        MainDialogTest::OpenWindow(bookPath);
    }

    // Imports the file through the menu, reading the dialog that reports it.
    Report Import(const std::string& cards)
    {
        Report report;
        seam.AnswerFile(IDOK, cards);
        seam.OnDialog([&report](TDialog& dialog) {
            report.summary = dialog.ChildWithId(IDC_IMPORTSUMMARY)->GetWindowText();
            auto& list = *dynamic_cast<TListBox*>(dialog.ChildWithId(IDC_IMPORTLIST));
            for (int i = 0; i < list.GetCount(); ++i) {
                report.lines.push_back(list.GetUtf8String(i));
            }
            return IDOK;
        });
        Run(CM_FILEIMPORT);
        return report;
    }

    std::string bookPath = dir / "book.dlk";
};

TEST_F(ExchangeTest, ImportTakesTheCardsAsTheCompanionDoesAndSaveKeepsThem)
{
    BdayDoc book;
    book.StoreEntry(3, Person("Ann", "Adams"));
    book.StoreEntry(4, Person("Alan", "Turing", 6, 23));
    const std::string cards = dir / "cards.vcf";
    WriteText(cards, Card("Grace Hopper", "1906-12-09") + Card("No Date", "") +
                         Card("Alan Turing", "1970-06-23") + Card("Ada Lovelace", "--12-10") +
                         Card("\u0418\u0432\u0430\u043D \u0418\u0432\u0430\u043D\u043E\u0432",
                              "1950-03-08"));
    ASSERT_EQ(book.Save(dir / "companion.dlk"), 1);
    const ProgramResult companion =
        RunProgram(DATELARK_CLI, {"import-vcard", dir / "companion.dlk", cards});
    ASSERT_EQ(companion.exitCode, 0) << companion.err;
    Start(book);

    const Report report = Import(cards);

    EXPECT_EQ(report.summary, "3 added, 2 skipped. Save writes them to the book's file.");
    // The companion's lines, in the window's words around them.
    std::vector<std::string> expected;
    for (const std::string& line : Lines(companion.out)) {
        std::vector<std::string> fields;
        std::istringstream stream(line);
        for (std::string field; std::getline(stream, field, '\t');) {
            fields.push_back(field);
        }
        ASSERT_EQ(fields.size(), 4u) << line;
        expected.push_back(
            (fields[0] == "added" ? "added to slot " + fields[1] + ": " : "skipped: ") + fields[2] +
            ", " + fields[3]);
    }
    EXPECT_EQ(report.lines, expected);
    EXPECT_EQ(report.lines[0], "added to slot 0: Grace Hopper, birthday 1906-12-09");
    // Named as the card writes the name, which the book holds in Latin letters.
    EXPECT_EQ(report.lines.back(), "added to slot 2: \u0418\u0432\u0430\u043D "
                                   "\u0418\u0432\u0430\u043D\u043E\u0432, birthday 1950-03-08 "
                                   "(stored as Ivan Ivanov)");
    EXPECT_EQ(ListedNames(), "Adams Hopper Ivanov Lovelace Turing");
    EXPECT_EQ(main->Book().IsModified(), 1);

    Run(CM_FILESAVE);
    EXPECT_EQ(ReadBytes(bookPath), ReadBytes(dir / "companion.dlk"))
        << "the window's book, saved, is the companion's";
}

TEST_F(ExchangeTest, ImportNeverGoesPastTheBooksSixtyFourSlots)
{
    struct Case
    {
        const char* name;
        int16_t used;
        const char* summary;
        int added;
    };
    const Case kCases[] = {
        // clang-format off
        {"one slot free", 63, "1 added, 2 skipped. Save writes them to the book's file.", 1},
        {"no slot free",  64, "The book is full: all 64 slots are used, nothing was added.", 0},
        // clang-format on
    };
    const std::string cards = dir / "cards.vcf";
    WriteText(cards, Card("Grace Hopper", "1906-12-09") + Card("Alan Turing", "1912-06-23") +
                         Card("Ada Lovelace", "1815-12-10"));
    for (const Case& c : kCases) {
        BdayDoc book;
        for (int16_t slot = 0; slot < c.used; ++slot) {
            book.StoreEntry(slot, Person("Kept", ("Slot" + std::to_string(slot)).c_str()));
        }
        Start(book);

        const Report report = Import(cards);

        EXPECT_EQ(report.summary, c.summary) << c.name;
        ASSERT_EQ(report.lines.size(), 3u) << c.name;
        EXPECT_EQ(report.lines.back(),
                  "skipped: Ada Lovelace, birthday 1815-12-10: the book is full")
            << c.name;
        EXPECT_EQ(ListEntries(main->Book()).size(), 64u) << c.name;
        EXPECT_EQ(main->Book().IsModified(), c.added > 0 ? 1 : 0) << c.name;
        Close();
    }
}

TEST_F(ExchangeTest, AFileThatIsNoAddressBookIsReportedAndTheBookLeftAlone)
{
    BdayDoc book;
    book.StoreEntry(3, Person("Ann", "Adams"));
    Start(book);
    WriteText(dir / "notes.vcf", "just some notes\n");
    seam.AnswerFile(IDOK, dir / "notes.vcf");
    seam.AnswerMessage(IDOK);
    seam.AnswerFile(IDCANCEL);

    Run(CM_FILEIMPORT);
    Run(CM_FILEIMPORT);

    const auto messages = seam.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Unable to import contacts from\n" + dir / "notes.vcf" +
                                    "\nholds no vCard (no BEGIN:VCARD line)");
    EXPECT_EQ(messages[0].caption, "Datelark - Error");
    EXPECT_EQ(main->Book().IsModified(), 0);
    EXPECT_EQ(ListedNames(), "Adams");
}

TEST_F(ExchangeTest, ExportWritesTheWindowsBookChangesIncludedAsTheCompanionWould)
{
    BdayDoc book;
    book.StoreEntry(3, Person("Ann", "Adams"));
    Start(book);
    main->Book().StoreEntry(5, WithDate(Person("Bob", "Baker"), 1970, 2, 29));
    main->Book().StoreEntry(6, WithDate(Person("Odd", "Date"), 1970, 2, 31));
    BdayDoc held = main->Book(); // what the window holds, saved for the companion
    ASSERT_EQ(held.Save(dir / "same.dlk"), 1);
    seam.AnswerFile(IDOK, dir / "birthdays");
    seam.AnswerMessage(IDOK);

    Run(CM_FILEEXPORT);

    const ProgramResult companion = RunProgram(DATELARK_CLI, {"export-ics", dir / "same.dlk"});
    ASSERT_EQ(companion.exitCode, 0) << companion.err;
    // The stamp is the moment of writing, which the two runs do not share.
    EXPECT_EQ(Lines(ReadText(dir / "birthdays.ics"), "DTSTAMP:"), Lines(companion.out, "DTSTAMP:"));
    EXPECT_NE(ReadText(dir / "birthdays.ics").find("SUMMARY:Bob Baker's birthday"),
              std::string::npos);
    EXPECT_EQ(main->ChildWithId(IDC_STATUSLINE)->GetWindowText(), "Calendar written: 2 events.");
    const auto messages = seam.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Left out of the calendar, as their month and day make no date:\nslot 6");
    EXPECT_EQ(main->Book().IsModified(), 1) << "an export is no save";
}

TEST_F(ExchangeTest, ExportNeverWritesOverTheBookItself)
{
    BdayDoc book;
    book.StoreEntry(3, Person("Ann", "Adams"));
    Start(book);
    const std::vector<uint8_t> before = ReadBytes(bookPath);
    seam.AnswerFile(IDOK, bookPath);
    seam.AnswerMessage(IDOK);
    seam.AnswerFile(IDCANCEL);

    Run(CM_FILEEXPORT);
    Run(CM_FILEEXPORT);

    const auto messages = seam.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "The file\n" + bookPath + "\nis the book itself; not overwritten.");
    EXPECT_EQ(ReadBytes(bookPath), before);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"book.dlk", "timer.txt"}));
}

TEST_F(ExchangeTest, BothDialogsSayWhatTheyDoAndOpenInTheBooksFolderElseAtHome)
{
    const std::string home = dir / "home";
    const ScopedEnv homeFolder("HOME", home.c_str());
    struct Case
    {
        const char* name;
        bool withBook;
        int command;
        const char* title;
    };
    const Case cases[] = {
        // clang-format off
        {"import, book open", true,  CM_FILEIMPORT, "Import Contacts"},
        {"export, book open", true,  CM_FILEEXPORT, "Export Calendar"},
        {"import, untitled",  false, CM_FILEIMPORT, "Import Contacts"},
        {"export, untitled",  false, CM_FILEEXPORT, "Export Calendar"},
        // clang-format on
    };
    for (const Case& c : cases) {
        if (c.withBook) {
            Start(BdayDoc());
        } else {
            OpenWindow("");
        }
        seam.AnswerFile(IDCANCEL);

        Run(c.command);

        ASSERT_EQ(seam.History().size(), 1u) << c.name;
        EXPECT_EQ(seam.History()[0].file.Title, c.title) << c.name;
        EXPECT_EQ(seam.History()[0].file.InitialDir, c.withBook ? dir.Path() : home) << c.name;
        seam.ClearHistory();
        Close();
    }
}

// The export's real dialog, with no scripted seam: what the user types is completed in lower
// case, as the desktop names calendar files; an extension typed is kept.
using RealExportDialogTest = MainDialogFixture<testing::Test>;

TEST_F(RealExportDialogTest, ExportCompletesTheNameInLowerCaseInTheBooksFolder)
{
    struct Case
    {
        const char* typed;
        const char* written;
    };
    const Case cases[] = {{"cal", "cal.ics"}, {"Work.ICS", "Work.ICS"}};
    OpenWindow(SaveBook({{0, Person("Ann", "Adams")}}));
    for (const Case& c : cases) {
        FileDialogDriver driver;
        driver.TypeInNext(c.typed);

        Run(CM_FILEEXPORT);

        EXPECT_EQ(driver.title, "Export Calendar");
        EXPECT_EQ(driver.folder, dir.Path());
        EXPECT_NE(ReadText(dir / c.written).find("BEGIN:VCALENDAR"), std::string::npos) << c.typed;
    }
}

// A stand-in for fsync in this test program fails the sync of the folder after the rename: the
// calendar is in place, but may not survive a crash.
TEST_F(ExchangeTest, AnExportWhoseFolderCannotBeSyncedSaysTheCalendarIsInPlace)
{
    BdayDoc book;
    book.StoreEntry(3, Person("Ann", "Adams"));
    Start(book);
    seam.AnswerFile(IDOK, dir / "birthdays.ics");
    seam.AnswerMessage(IDOK);
    setenv("DATELARK_TEST_SYNC_FAULT", "directory", 1);
    Run(CM_FILEEXPORT);
    unsetenv("DATELARK_TEST_SYNC_FAULT");

    const auto messages = seam.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "The calendar was saved as\n" + dir / "birthdays.ics" +
                                    "\nbut the system could not confirm that it is on disk.");
    EXPECT_NE(ReadText(dir / "birthdays.ics").find("SUMMARY:Ann Adams's birthday"),
              std::string::npos);
}

} // namespace
