// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/VcardImport.h"

#include "book/BookEntries.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

Vcard Dated(const std::string& name, int32_t year)
{
    Vcard card;
    card.formattedName = name;
    card.birthday = ParseCardDate(std::to_string(year) + "-01-01");
    return card;
}

Vcard BadlyDated(const std::string& name)
{
    Vcard card;
    card.formattedName = name;
    card.birthday = ParseCardDate("circa 1800");
    return card;
}

BdayDoc BookUsing(std::initializer_list<int16_t> slots)
{
    BdayDoc book;
    for (const int16_t slot : slots) {
        book.StoreEntry(slot, MakeEntry("Slot" + std::to_string(slot), "Kept", 1900 + slot, 1, 1));
    }
    return book;
}

BdayDoc FullBook()
{
    BdayDoc book;
    for (int16_t slot = 0; slot < kSlotCount; ++slot) {
        book.StoreEntry(slot, MakeEntry("Slot" + std::to_string(slot), "Kept", 1900 + slot, 1, 1));
    }
    return book;
}

bool SameSlots(const BdayDoc& a, const BdayDoc& b)
{
    for (int16_t slot = 0; slot < kSlotCount; ++slot) {
        BdayEntry x;
        BdayEntry y;
        const int16_t inA = a.GetEntry(EntryQuery::At, slot, x);
        if (inA != b.GetEntry(EntryQuery::At, slot, y) ||
            (inA != 0 && std::memcmp(&x, &y, sizeof x) != 0)) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST(VcardImport, TakesTheLowestFreeSlotsAndARerunChangesNothing)
{
    BdayDoc book = BookUsing({0, 1, 3});
    const BdayDoc before = book;
    const std::vector<Vcard> cards = {Dated("A One", 2001), Dated("B Two", 2002),
                                      Dated("C Three", 2003)};

    const VcardImportReport first = ImportVcards(cards, book);
    ASSERT_EQ(first.lines.size(), 3u);
    const int wantSlots[] = {2, 4, 5};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(first.lines[i].added);
        EXPECT_EQ(first.lines[i].slot, wantSlots[i]);
        EXPECT_EQ(first.lines[i].name, cards[i].formattedName);
    }
    EXPECT_EQ(first.lines[0].what, "birthday 2001-01-01");
    EXPECT_EQ(first.added, 3);
    EXPECT_EQ(first.Verdict(), VcardImportVerdict::AllTaken);
    for (const int16_t slot : {0, 1, 3}) {
        BdayEntry kept;
        BdayEntry was;
        int16_t at = slot;
        ASSERT_EQ(book.GetEntry(EntryQuery::At, at, kept), 1);
        ASSERT_EQ(before.GetEntry(EntryQuery::At, at, was), 1);
        EXPECT_EQ(std::memcmp(&kept, &was, sizeof kept), 0) << slot;
    }

    const BdayDoc imported = book;
    const VcardImportReport again = ImportVcards(cards, book);
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.notImported, 0);
    EXPECT_EQ(again.Verdict(), VcardImportVerdict::AllTaken);
    ASSERT_EQ(again.lines.size(), 3u);
    EXPECT_FALSE(again.lines[1].added);
    EXPECT_EQ(again.lines[1].slot, -1);
    EXPECT_EQ(again.lines[1].what, "birthday 2002-01-01 is already in slot 4");
    EXPECT_TRUE(SameSlots(book, imported));
}

TEST(VcardImport, TheVerdictSaysWhetherEveryDateIsInTheBook)
{
    struct Case
    {
        const char* name;
        BdayDoc book;
        std::vector<Vcard> cards;
        int added, notImported, noRoom;
        VcardImportVerdict verdict;
    };
    BdayDoc twoFree = FullBook();
    twoFree.ClearSlot(62);
    twoFree.ClearSlot(63);
    BdayDoc withAnn;
    ImportVcards({Dated("Ann One", 2001)}, withAnn);
    BdayDoc withAnnFull = twoFree;
    ImportVcards({Dated("Ann One", 2001), Dated("Filler", 1999)}, withAnnFull);
    const std::vector<Vcard> four = {Dated("A One", 2001), Dated("B Two", 2002),
                                     Dated("C Three", 2003), Dated("D Four", 2004)};
    const Case cases[] = {
        // clang-format off
        {"cards without dates",    BdayDoc{}, {Vcard{}},                           0, 0, 0, VcardImportVerdict::AllTaken},
        {"a bad date",             BdayDoc{}, {Dated("A", 2001), BadlyDated("B")}, 1, 1, 0, VcardImportVerdict::Partly},
        {"fills the last slots",   twoFree,   four,                                2, 2, 2, VcardImportVerdict::Partly},
        {"full from the start",    FullBook(), {Dated("A One", 2001)},             0, 1, 1, VcardImportVerdict::NoRoom},
        {"full and a bad date",    FullBook(), {Dated("A", 2001), BadlyDated("B")}, 0, 2, 1, VcardImportVerdict::Partly},
        {"only bad dates",         BdayDoc{}, {BadlyDated("B")},                   0, 1, 0, VcardImportVerdict::Partly},
        {"a rerun with a bad date", withAnn,  {Dated("Ann One", 2001), BadlyDated("B")}, 0, 1, 0, VcardImportVerdict::AlreadyHeld},
        {"a rerun, full, one more", withAnnFull, {Dated("Ann One", 2001), Dated("C", 2003)}, 0, 1, 1, VcardImportVerdict::NoRoom},
        // clang-format on
    };
    for (const Case& c : cases) {
        BdayDoc book = c.book;
        const VcardImportReport report = ImportVcards(c.cards, book);
        EXPECT_EQ(report.added, c.added) << c.name;
        EXPECT_EQ(report.notImported, c.notImported) << c.name;
        EXPECT_EQ(report.noRoom, c.noRoom) << c.name;
        EXPECT_EQ(report.Verdict(), c.verdict) << c.name;
        EXPECT_EQ(book.IsModified(), c.added > 0 ? 1 : c.book.IsModified()) << c.name;
    }
}

TEST(VcardImport, BytesThatHoldNoCardLeaveTheBookAlone)
{
    BdayDoc book = BookUsing({0});
    const BdayDoc before = book;
    VcardImportReport report;
    std::string error;
    EXPECT_FALSE(ImportVcardBytes("Name,Birthday\nAnn,1985-04-12\n", book, report, error));
    EXPECT_EQ(error, "holds no vCard (no BEGIN:VCARD line)");
    EXPECT_TRUE(SameSlots(book, before));

    ASSERT_TRUE(ImportVcardBytes("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Lee\r\nBDAY:1985-04-12\r\n"
                                 "END:VCARD\r\n",
                                 book, report, error));
    ASSERT_EQ(report.lines.size(), 1u);
    EXPECT_EQ(report.lines[0].slot, 1);
    EXPECT_EQ(report.lines[0].name, "Ann Lee");
}

TEST(VcardImport, ANameTheCodePageLacksIsStoredTransliteratedAndTheLineSaysSo)
{
    BdayDoc book;
    const std::vector<Vcard> cards = {
        Dated("\u0141ukasz Dvo\u0159\u00E1k", 1980),
        Dated("Bo\u017Cena Wojciechowska-Przyby\u0142a", 1981),
        Dated("\u674E\u5C0F\u9F8D", 1940),
        Dated("\U0001F600 Smile", 1970),
    };
    const VcardImportReport report = ImportVcards(cards, book);
    ASSERT_EQ(report.lines.size(), 4u);
    EXPECT_EQ(report.lines[0].name, "\u0141ukasz Dvo\u0159\u00E1k");
    EXPECT_EQ(report.lines[0].what, "birthday 1980-01-01 (stored as Lukasz Dvor\u00E1k)");
    EXPECT_EQ(report.lines[1].name, "Bo\u017Cena Wojciechowska-Przyby\u0142a");
    EXPECT_EQ(report.lines[1].what, "birthday 1981-01-01 (stored as Bozena Wojciechowska-Przyb, "
                                    "in Latin letters and cut to 19 characters)");
    EXPECT_TRUE(report.lines[2].added);
    EXPECT_EQ(report.lines[2].name, "\u674E\u5C0F\u9F8D");
    EXPECT_EQ(report.lines[2].what, "birthday 1940-01-01 (stored as Li Xiao Long)");
    EXPECT_FALSE(report.lines[3].added);
    EXPECT_EQ(report.lines[3].name, "\U0001F600 Smile");
    EXPECT_EQ(report.lines[3].what, "the name has letters a Datelark book cannot store, not even "
                                    "written in Latin letters");
    EXPECT_EQ(report.notImported, 1);

    BdayEntry entry;
    int16_t slot = 0;
    ASSERT_EQ(book.GetEntry(EntryQuery::At, slot, entry), 1);
    EXPECT_EQ(FieldText(entry.firstName), "Lukasz");
    EXPECT_EQ(FieldText(entry.lastName), "Dvor\xE1k");
}
