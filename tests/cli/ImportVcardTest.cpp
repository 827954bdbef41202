// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/BdayDoc.h"
#include "book/BookEntries.h"
#include "book/BookFiles.h"
#include "book/EntryDate.h"
#include "book/EntryKind.h"
#include "cli/JsonOutput.h"
#include "cli/RunProgram.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

ProgramResult Import(const std::string& book, const std::string& cards)
{
    return RunProgram(DATELARK_CLI, {"import-vcard", book, cards});
}

std::string ReadText(const std::string& path)
{
    const std::vector<uint8_t> bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream stream(line);
    for (std::string field; std::getline(stream, field, '\t');) {
        fields.push_back(field);
    }
    if (!line.empty() && line.back() == '\t') {
        fields.emplace_back();
    }
    return fields;
}

std::string Cp1252(const std::string& utf8)
{
    std::string out;
    EXPECT_TRUE(Utf8ToCp1252(utf8, out)) << utf8;
    return out;
}

std::string Card(const std::string& name, const std::string& birthday)
{
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + name + "\r\nBDAY:" + birthday +
           "\r\nEND:VCARD\r\n";
}

// A book whose slots from 0 up are used, each by a person of its own name.
BdayDoc BookWithUsedSlots(int count)
{
    BdayDoc book;
    for (int16_t slot = 0; slot < count; ++slot) {
        book.StoreEntry(slot, MakeEntry("Slot" + std::to_string(slot), "Kept", 1900 + slot, 1, 1));
    }
    return book;
}

} // namespace

TEST(ImportVcard, CardsWrittenByVobjectLandAsTheEditorStoresThem)
{
    TempDir dir;
    const ProgramResult made = RunProgram(DATELARK_PYTHON, {MAKE_VCARDS, dir.Path()});
    ASSERT_EQ(made.exitCode, 0) << made.err;

    const ProgramResult result = Import(dir / "new.dlk", dir / "cards.vcf");
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.out, ReadText(dir / "expected-output.txt"));
    EXPECT_EQ(result.err, "datelark-cli: " + dir / "new.dlk" + ": a new book was made\n" +
                              "datelark-cli: " + dir / "new.dlk" +
                              ": 2 dates were not imported (see above); the book was saved with "
                              "the 12 added\n");

    BdayDoc book;
    ASSERT_EQ(book.Load(dir / "new.dlk"), 1);
    std::ifstream expected(dir / "expected-book.tsv");
    int16_t slot = 0;
    for (std::string line; std::getline(expected, line); ++slot) {
        const std::vector<std::string> field = Fields(line);
        ASSERT_EQ(field.size(), 8u) << line;
        BdayEntry entry;
        ASSERT_EQ(book.GetEntry(EntryQuery::At, slot, entry), 1) << line;
        EXPECT_EQ(entry.inUse, 1) << line;
        EXPECT_EQ(FieldText(entry.firstName), Cp1252(field[0])) << line;
        EXPECT_EQ(FieldText(entry.lastName), Cp1252(field[1])) << line;
        EXPECT_EQ(KindOf(entry), field[2] == "A" ? EntryKind::Anniversary : EntryKind::Current);
        EXPECT_EQ(entry.isCurrent + entry.isHistorical + entry.isAnniversary, 1) << line;
        const bool yearless = field[3] == "--";
        EXPECT_EQ(DateKindOf(entry), yearless ? DateKind::Yearless : DateKind::Dated) << line;
        const DateFields date{yearless ? 0 : std::stoi(field[3]),
                              std::stoi(field[4]),
                              std::stoi(field[5]),
                              yearless ? kYearlessHour : 0,
                              0,
                              0,
                              0};
        EXPECT_EQ(std::memcmp(&entry.date, &date, sizeof date), 0) << line;
        DateStamp stamp;
        ASSERT_EQ(stamp.SetFromFields({date.year, date.month, date.day, 0, 0, 0, 0}), 0) << line;
        EXPECT_EQ(int32_t{entry.stamp.day}, stamp.day) << line;
        EXPECT_EQ(int32_t{entry.stamp.ms}, 0) << line;
        EXPECT_EQ(entry.female, std::stoi(field[6])) << line;
        EXPECT_EQ(entry.male, 1 - std::stoi(field[6])) << line;
        EXPECT_EQ(FieldText(entry.notes), field[7]) << line;
    }
    EXPECT_EQ(slot, 12);
    int16_t freeSlot = 0;
    EXPECT_EQ(book.FindFreeSlot(freeSlot), 1);
    EXPECT_EQ(freeSlot, slot);

    // Run again, as a scheduled job would: everything it can take is there, and the two it
    // cannot take are no new failure.
    const std::vector<uint8_t> imported = ReadBytes(dir / "new.dlk");
    const ProgramResult again = Import(dir / "new.dlk", dir / "cards.vcf");
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(again.out.find("added\t"), std::string::npos) << again.out;
    EXPECT_NE(again.out.find("\tFay Feb\tbirthday \"2023-02-30\" is not a calendar date\n"),
              std::string::npos)
        << again.out;
    EXPECT_EQ(ReadBytes(dir / "new.dlk"), imported);
}

TEST(ImportVcard, ReadsTheOddFormsOfCommonAddressBooks)
{
    struct Case
    {
        const char* file;
        int exitCode;
        const char* out;
    };
    const Case cases[] = {
        {"outlook21.vcf", 0,
         "added\t0\tJ\u00FCrgen Gr\u00F6ning\tbirthday 1970-03-15\n"
         "added\t1\tRen\u00E9e-Marie \u00D8deg\u00E5rd\tbirthday 1988-08-08\n"
         "added\t2\tRen\u00E9e-Marie \u00D8deg\u00E5rd\tanniversary 2015-09-19\n"
         "added\t3\tAndr\u00E9 Lef\u00E8vre\tbirthday 1955-11-30\n"},
        {"apple.vcf", 0,
         "added\t0\tSofia Lindqvist\tbirthday --03-15 (year unknown)\n"
         "added\t1\tSofia Lindqvist\tanniversary 2012-06-09\n"
         "added\t2\tChidi Okafor\tbirthday 1979-10-01\n"},
        {"v40.vcf", 3,
         "added\t0\tNoor Haddad\tbirthday --04-12 (year unknown)\n"
         "added\t1\tNoor Haddad\tanniversary 2005-05-21\n"
         "skipped\t-\tOld Timer\tbirthday \"circa 1800\" is text, not a date\n"
         "skipped\t-\tBig Year\tbirthday \"99999-04-12\" has the year 99999, outside -4000 to "
         "4000\n"
         "skipped\t-\tCut Short\tthe card has no END:VCARD; the file may be cut short\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const ProgramResult result = Import(dir / "book.dlk", std::string(DATA_DIR) + "/" + c.file);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.file << ": " << result.err;
        EXPECT_EQ(result.out, c.out) << c.file;
    }
}

TEST(ImportVcard, AMaleCardAndAYearlessOneAreStoredAsSaid)
{
    TempDir dir;
    ASSERT_EQ(Import(dir / "book.dlk", std::string(DATA_DIR) + "/v40.vcf").exitCode, 3);
    BdayDoc book;
    ASSERT_EQ(book.Load(dir / "book.dlk"), 1);
    BdayEntry birthday;
    BdayEntry anniversary;
    int16_t slot = 0;
    ASSERT_EQ(book.GetEntry(EntryQuery::At, slot, birthday), 1);
    slot = 1;
    ASSERT_EQ(book.GetEntry(EntryQuery::At, slot, anniversary), 1);
    EXPECT_EQ(birthday.female, 0);
    EXPECT_EQ(birthday.male, 1);
    EXPECT_EQ(DateKindOf(birthday), DateKind::Yearless);
    EXPECT_EQ(int32_t{birthday.date.year}, 0);
    EXPECT_EQ(FieldText(birthday.notes), "");
    // The editor keeps a new entry's sex for an anniversary: female.
    EXPECT_EQ(anniversary.female, 1);
    EXPECT_EQ(anniversary.isAnniversary, 1);
    EXPECT_EQ(FieldText(anniversary.notes), "");
}

TEST(ImportVcard, TakesTheLowestFreeSlotsAndNeverTouchesAnEntry)
{
    TempDir dir;
    BdayDoc book;
    for (const int16_t slot : {0, 1, 3}) {
        book.StoreEntry(slot, MakeEntry("Slot" + std::to_string(slot), "Kept", 1900 + slot, 1, 1));
    }
    ASSERT_EQ(book.Save(dir / "book.dlk"), 1);
    const std::vector<uint8_t> before = ReadBytes(dir / "book.dlk");
    WriteText(dir / "cards.vcf", Card("A One", "2001-01-01") + Card("B Two", "2002-02-02") +
                                     Card("C Three", "2003-03-03"));

    const ProgramResult result = Import(dir / "book.dlk", dir / "cards.vcf");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "added\t2\tA One\tbirthday 2001-01-01\n"
                          "added\t4\tB Two\tbirthday 2002-02-02\n"
                          "added\t5\tC Three\tbirthday 2003-03-03\n");
    EXPECT_EQ(result.err, "");
    const std::vector<uint8_t> after = ReadBytes(dir / "book.dlk");
    ASSERT_EQ(after.size(), before.size());
    for (const int slot : {0, 1, 3}) {
        const size_t at = sizeof(BookSettings) + sizeof(BdayEntry) * static_cast<size_t>(slot);
        EXPECT_EQ(std::memcmp(&after[at], &before[at], sizeof(BdayEntry)), 0) << slot;
    }
    EXPECT_EQ(std::memcmp(after.data(), before.data(), sizeof(BookSettings)), 0);

    const ProgramResult again = Import(dir / "book.dlk", dir / "cards.vcf");
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out, "skipped\t-\tA One\tbirthday 2001-01-01 is already in slot 2\n"
                         "skipped\t-\tB Two\tbirthday 2002-02-02 is already in slot 4\n"
                         "skipped\t-\tC Three\tbirthday 2003-03-03 is already in slot 5\n");
    EXPECT_EQ(ReadBytes(dir / "book.dlk"), after);
}

TEST(ImportVcard, StopsAt64AndSaysWhatDidNotFit)
{
    TempDir dir;
    ASSERT_EQ(BookWithUsedSlots(62).Save(dir / "book.dlk"), 1);
    WriteText(dir / "cards.vcf", Card("A One", "2001-01-01") + Card("B Two", "2002-02-02") +
                                     Card("C Three", "2003-03-03") + Card("D Four", "2004-04-04"));
    const ProgramResult result = Import(dir / "book.dlk", dir / "cards.vcf");
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.out, "added\t62\tA One\tbirthday 2001-01-01\n"
                          "added\t63\tB Two\tbirthday 2002-02-02\n"
                          "skipped\t-\tC Three\tbirthday 2003-03-03: the book is full\n"
                          "skipped\t-\tD Four\tbirthday 2004-04-04: the book is full\n");
    EXPECT_EQ(result.err, "datelark-cli: " + dir / "book.dlk" +
                              ": 2 dates were not imported (see above); the book was saved with "
                              "the 2 added\n");
    BdayDoc book;
    ASSERT_EQ(book.Load(dir / "book.dlk"), 1);
    int16_t slot = 0;
    EXPECT_EQ(book.FindFreeSlot(slot), 0);
}

TEST(ImportVcard, ABookWithNoFreeSlotFailsWholeAndStaysAsItWas)
{
    TempDir dir;
    ASSERT_EQ(BookWithUsedSlots(kSlotCount).Save(dir / "book.dlk"), 1);
    const std::vector<uint8_t> before = ReadBytes(dir / "book.dlk");
    WriteText(dir / "cards.vcf", Card("A One", "2001-01-01"));
    const ProgramResult result = Import(dir / "book.dlk", dir / "cards.vcf");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "datelark-cli: " + dir / "book.dlk" +
                              ": no free slot, all 64 are used; nothing imported\n");
    EXPECT_EQ(ReadBytes(dir / "book.dlk"), before);
}

TEST(ImportVcard, AFileThatHoldsNoCardsIsOneLineOnStderrAndTheBookStaysAsItWas)
{
    TempDir dir;
    ASSERT_EQ(BookWithUsedSlots(3).Save(dir / "book.dlk"), 1);
    const std::vector<uint8_t> before = ReadBytes(dir / "book.dlk");
    ASSERT_EQ(mkdir((dir / "folder.vcf").c_str(), 0755), 0);
    WriteBytes(dir / "photo.vcf", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00});
    WriteBytes(dir / "utf16.vcf", {0xFF, 0xFE, 'B', 0, 'E', 0, 'G'});
    WriteText(dir / "list.vcf", "Name,Birthday\nAnn,1985-04-12\n");
    struct Case
    {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        // clang-format off
        {"missing.vcf", "No such file or directory"},
        {"folder.vcf",  "Is a directory"},
        {"photo.vcf",   "holds binary data, not vCards"},
        {"utf16.vcf",   "is UTF-16 text that is cut or damaged"},
        {"list.vcf",    "holds no vCard (no BEGIN:VCARD line)"},
        // clang-format on
    };
    for (const Case& c : cases) {
        const ProgramResult result = Import(dir / "book.dlk", dir / c.file);
        EXPECT_EQ(result.exitCode, 1) << c.file;
        EXPECT_EQ(result.out, "") << c.file;
        EXPECT_EQ(result.err, "datelark-cli: " + dir / c.file + ": " + c.reason + "\n") << c.file;
        EXPECT_EQ(ReadBytes(dir / "book.dlk"), before) << c.file;
    }
}

// Some address books save UTF-16; the C library's iconv writes it here, byte-order mark first.
TEST(ImportVcard, AUtf16FileGivesTheEntriesItsUtf8Gives)
{
    TempDir dir;
    WriteText(dir / "cards.vcf", Card("Jos\u00E9 Garc\u00EDa", "1970-01-02") +
                                     Card("\u0418\u0432\u0430\u043D Petrov", "--05-17"));
    const ProgramResult utf16 =
        RunProgram("/usr/bin/iconv", {"-f", "UTF-8", "-t", "UTF-16", dir / "cards.vcf"});
    ASSERT_EQ(utf16.exitCode, 0) << utf16.err;
    ASSERT_EQ(utf16.out.substr(0, 2), "\xFF\xFE");
    WriteText(dir / "cards16.vcf", utf16.out);

    const ProgramResult fromUtf8 = Import(dir / "utf8.dlk", dir / "cards.vcf");
    const ProgramResult fromUtf16 = Import(dir / "utf16.dlk", dir / "cards16.vcf");
    EXPECT_EQ(fromUtf16.exitCode, 0) << fromUtf16.err;
    EXPECT_EQ(fromUtf16.out, "added\t0\tJos\u00E9 Garc\u00EDa\tbirthday 1970-01-02\n"
                             "added\t1\t\u0418\u0432\u0430\u043D Petrov\tbirthday --05-17 "
                             "(year unknown) (stored as Ivan Petrov)\n");
    EXPECT_EQ(fromUtf16.out, fromUtf8.out);
    EXPECT_EQ(ReadBytes(dir / "utf16.dlk"), ReadBytes(dir / "utf8.dlk"));
}

// Every form a phone or an address book writes a birthday without a year in becomes one entry
// without a year, which every command then shows without an age, and which a second import, or
// an entry the earlier import stored in year 0 with its note, already holds.
TEST(ImportVcard, ABirthdayWithoutAYearIsOneInEveryCommand)
{
    const char* const kForms[] = {"BDAY:--0517", "BDAY:--05-17", "BDAY;VALUE=DATE:--0517",
                                  "BDAY;X-APPLE-OMIT-YEAR=1604:1604-05-17", "BDAY:0000-05-17"};
    const std::string kNow = "2025-05-16 12:00:00"; // a Friday, the day before
    for (const char* form : kForms) {
        SCOPED_TRACE(form);
        TempDir dir;
        const std::string book = dir / "book.dlk";
        WriteText(dir / "cards.vcf", std::string("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Mia May\r\n") +
                                         form + "\r\nEND:VCARD\r\n");
        EXPECT_EQ(Import(book, dir / "cards.vcf").out,
                  "added\t0\tMia May\tbirthday --05-17 (year unknown)\n");

        const nlohmann::ordered_json listed =
            ParseJson(RunProgram(DATELARK_CLI, {"list", book, "--json"}).out);
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed[0]["date"], "--05-17");
        EXPECT_EQ(listed[0]["yearKnown"], false);
        EXPECT_EQ(listed[0]["notes"], "");

        EXPECT_EQ(RunProgram(DATELARK_CLI, {"stats", book, "0", "--now", kNow}).out,
                  "Mia May was born on \nMay 17, year unknown.\nAstrological sign: Taurus\n--\n"
                  "Age unknown: the year of\nbirth is not known.\n\n--\nNext Birthday...\n--\n"
                  "On Saturday, May 17, 2025.\nAge unknown.\n\n");
        EXPECT_EQ(RunProgram(DATELARK_CLI, {"upcoming", book, "--now", kNow}).out,
                  "2025-05-17 Saturday\tMia May\tCurrent\tyear unknown\t"
                  "announced from 2025-05-16 Friday\n");
        const nlohmann::ordered_json upcoming =
            ParseJson(RunProgram(DATELARK_CLI, {"upcoming", book, "--json", "--now", kNow}).out);
        ASSERT_EQ(upcoming.size(), 1u);
        EXPECT_EQ(upcoming[0]["occurs"], "2025-05-17");
        EXPECT_TRUE(upcoming[0]["years"].is_null());
        const nlohmann::ordered_json due =
            ParseJson(RunProgram(DATELARK_CLI, {"due", book, "--json", "--now", kNow}).out);
        ASSERT_EQ(due.size(), 1u);
        EXPECT_EQ(due[0]["date"], "--05-17");
        EXPECT_EQ(due[0]["yearKnown"], false);

        EXPECT_EQ(Import(book, dir / "cards.vcf").out,
                  "skipped\t-\tMia May\tbirthday --05-17 (year unknown) is already in slot 0\n");
    }

    // What the earlier import stored: year 0, with the notes saying the year is not known.
    TempDir dir;
    BdayDoc earlier;
    earlier.StoreEntry(7, WithNotes(MakeEntry("Mia", "May", 0, 5, 17), "Year unknown"));
    ASSERT_EQ(earlier.Save(dir / "book.dlk"), 1);
    WriteText(dir / "cards.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Mia May\r\nBDAY:--0517\r\n"
                                 "END:VCARD\r\n");
    EXPECT_EQ(Import(dir / "book.dlk", dir / "cards.vcf").out,
              "skipped\t-\tMia May\tbirthday --05-17 (year unknown) is already in slot 7\n");
}

TEST(ImportVcard, ABookThatCannotBeReadIsNotReplaced)
{
    TempDir dir;
    WriteText(dir / "short.dlk", "not a book");
    WriteText(dir / "cards.vcf", Card("A One", "2001-01-01"));
    const ProgramResult result = Import(dir / "short.dlk", dir / "cards.vcf");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("Not a whole Datelark document"), std::string::npos) << result.err;
    EXPECT_EQ(ReadText(dir / "short.dlk"), "not a book");
}

TEST(ImportVcard, NoNewBookIsMadeWhenNothingIsAdded)
{
    TempDir dir;
    WriteText(dir / "cards.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Dee Dunn\r\nEND:VCARD\r\n");
    const ProgramResult result = Import(dir / "new.dlk", dir / "cards.vcf");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "skipped\t-\tDee Dunn\tno birthday or anniversary\n");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"cards.vcf"});
}

TEST(ImportVcard, ControlCharactersCannotBreakAnOutputLine)
{
    TempDir dir;
    WriteText(dir / "cards.vcf", Card("Tab\\nBy\x1B[31m", "1999-\t01-01"));
    const ProgramResult result = Import(dir / "book.dlk", dir / "cards.vcf");
    EXPECT_EQ(result.out, "skipped\t-\tTab?By?[31m\tbirthday \"1999-?01-01\" is not a date\n");
}

// Whether the book on disk is the new one decides what the message may say, and whether the
// lines may say "added". The companion runs with a stand-in for fsync that fails the sync of
// the book or, after the rename, of its folder.
TEST(ImportVcard, AFailedSaveSaysTrulyWhetherTheBookIsTheOldOrTheNewOne)
{
    struct Case
    {
        const char* name;
        const char* fault;
        mode_t mode;
        bool bookIsNew;
        const char* message;
    };
    const Case kCases[] = {
        // clang-format off
        {"the book's sync fails",   "file",      0644, false,
            "cannot save the book (Input/output error); the file is as it was"},
        {"a read-only book",        "",          0444, false,
            "cannot save the book (Permission denied); the file is as it was"},
        {"the folder's sync fails", "directory", 0644, true,
            "the book was saved, but the system could not confirm that it is on disk "
            "(Input/output error)"},
        // clang-format on
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string book = dir / "book.dlk";
        ASSERT_EQ(BookWithUsedSlots(1).Save(book), 1);
        ASSERT_EQ(chmod(book.c_str(), c.mode), 0);
        const std::vector<uint8_t> oldBytes = ReadBytes(book);
        WriteText(dir / "cards.vcf", Card("Ann Lee", "1985-04-12") +
                                         "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Dee Dunn\r\n"
                                         "END:VCARD\r\n");

        // ASan wants to be the first library; the stand-in may come before it here.
        const ProgramResult result =
            RunProgram("/usr/bin/env", {std::string("LD_PRELOAD=") + SYNC_FAULTS,
                                        std::string("DATELARK_TEST_SYNC_FAULT=") + c.fault,
                                        "ASAN_OPTIONS=verify_asan_link_order=0", DATELARK_CLI,
                                        "import-vcard", book, dir / "cards.vcf"});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, "datelark-cli: " + book + ": " + c.message + "\n");
        EXPECT_EQ(result.out, c.bookIsNew ? "added\t1\tAnn Lee\tbirthday 1985-04-12\n"
                                            "skipped\t-\tDee Dunn\tno birthday or anniversary\n"
                                          : "");
        BdayDoc saved;
        ASSERT_EQ(saved.Load(book), 1);
        BdayEntry entry;
        int16_t slot = 1;
        EXPECT_EQ(saved.GetEntry(EntryQuery::At, slot, entry), c.bookIsNew ? 1 : 0);
        if (!c.bookIsNew) {
            EXPECT_EQ(ReadBytes(book), oldBytes);
        }
        EXPECT_EQ(dir.Names(), (std::vector<std::string>{"book.dlk", "cards.vcf"}));
    }
}
