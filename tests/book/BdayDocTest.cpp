// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/BdayDoc.h"

#include "book/BookEntries.h"
#include "book/BookFiles.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The entry with a day number of its own, which need not be its date's: the file keeps the
// bytes as they are.
BdayEntry StampedAt(BdayEntry entry, int32_t day)
{
    entry.stamp.day = day;
    return entry;
}

BdayDoc BookWithSlots(std::initializer_list<int16_t> used)
{
    BdayDoc book;
    for (const int16_t slot : used) {
        book.StoreEntry(slot, MakeEntry("Ann", "Lee", 1960, 6, 15));
    }
    return book;
}

std::vector<uint8_t> ImageOf(BdayDoc book)
{
    TempDir dir;
    EXPECT_EQ(book.Save(dir / "image.dlk"), 1);
    return ReadBytes(dir / "image.dlk");
}

// Reads a little-endian value of width bytes from a document image.
uint32_t LittleEndianAt(const std::vector<uint8_t>& bytes, size_t offset, size_t width)
{
    uint32_t value = 0;
    for (size_t i = width; i-- > 0;) {
        value = (value << 8) | bytes.at(offset + i);
    }
    return value;
}

size_t SlotOffset(int slot)
{
    return 376 + 344 * static_cast<size_t>(slot);
}

constexpr int kDropFailed = 99;
constexpr int kRestrictFailed = 98;

} // namespace

TEST(BdayDoc, NewBookIsPristineWithDefaultSettingsAndClearedSlots)
{
    const BdayDoc book;
    EXPECT_EQ(book.IsPristine(), 1);
    EXPECT_EQ(book.IsModified(), 0);

    BdayEntry entry;
    int16_t slot = 17;
    EXPECT_EQ(book.GetEntry(EntryQuery::First, slot, entry), 0);
    EXPECT_EQ(slot, 17);
    EXPECT_EQ(book.FindFreeSlot(slot), 1);
    EXPECT_EQ(slot, 0);

    BookSettings settings;
    book.GetSettings(settings);
    EXPECT_EQ(settings.versionMajor, 1);
    EXPECT_EQ(settings.slotCount, 64);
    EXPECT_EQ(settings.daysAhead, 1);
    EXPECT_EQ(settings.checkHour, 12);
    const uint16_t weekdays[7] = {0, 1, 1, 1, 1, 1, 0};
    EXPECT_EQ(std::memcmp(settings.notifyOnDay, weekdays, sizeof weekdays), 0);
    EXPECT_EQ(settings.femaleLife.age[0], 79.7f);
    EXPECT_EQ(settings.femaleLife.age[10], 100.8f);
    EXPECT_EQ(settings.maleLife.age[0], 73.0f);
    EXPECT_EQ(settings.maleLife.age[7], 81.8f);
    EXPECT_EQ(FieldText(settings.lifeSource), "Statistics Canada, 1986");

    const std::vector<uint8_t> image = ImageOf(book);
    for (int i = 0; i < kSlotCount; ++i) {
        const size_t at = SlotOffset(i);
        std::vector<uint8_t> expected(344, 0);
        expected[78] = 1; // female
        expected[82] = 1; // isCurrent
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), image.begin() + long(at)))
            << "slot " << i;
    }
}

TEST(BdayDoc, StoringIntoSlotFiveListsItButLeavesSlotZeroFree)
{
    BdayDoc book;
    ASSERT_EQ(book.StoreEntry(5, MakeEntry("Ann", "Lee", 1960, 6, 15)), 1);

    BdayEntry entry;
    int16_t slot = 0;
    EXPECT_EQ(book.GetEntry(EntryQuery::First, slot, entry), 1);
    EXPECT_EQ(slot, 5);
    EXPECT_EQ(FieldText(entry.lastName), "Lee");
    EXPECT_EQ(book.IsModified(), 1);
    EXPECT_EQ(book.IsPristine(), 0);
    EXPECT_EQ(book.FindFreeSlot(slot), 1);
    EXPECT_EQ(slot, 0);
}

TEST(BdayDoc, StoreEntryCopiesTheWholeRecordAndMarksTheSlotUsed)
{
    BdayEntry in = StampedAt(MakeEntry("Ann", "Lee", 1960, 6, 15), 1'234'567);
    in.inUse = 0;
    in.female = 0;
    in.male = 1;
    in.isCurrent = 0;
    in.isAnniversary = 1;
    SetFieldText(in.notes, "line one\r\nline two");

    BdayDoc book;
    ASSERT_EQ(book.StoreEntry(9, in), 1);
    BdayEntry out;
    int16_t slot = 9;
    ASSERT_EQ(book.GetEntry(EntryQuery::At, slot, out), 1);
    EXPECT_EQ(out.inUse, 1);
    out.inUse = 0;
    EXPECT_EQ(std::memcmp(&out, &in, sizeof in), 0);
}

TEST(BdayDoc, WalkVisitsUsedSlotsInAscendingOrder)
{
    const BdayDoc book = BookWithSlots({63, 0, 3});
    BdayEntry entry;
    int16_t slot = -1;
    ASSERT_EQ(book.GetEntry(EntryQuery::First, slot, entry), 1);
    EXPECT_EQ(slot, 0);
    ASSERT_EQ(book.GetEntry(EntryQuery::Next, slot, entry), 1);
    EXPECT_EQ(slot, 3);
    ASSERT_EQ(book.GetEntry(EntryQuery::Next, slot, entry), 1);
    EXPECT_EQ(slot, 63);

    BdayEntry untouched = MakeEntry("Keep", "Me", 1960, 6, 15);
    EXPECT_EQ(book.GetEntry(EntryQuery::Next, slot, untouched), 0);
    EXPECT_EQ(slot, 63);
    EXPECT_EQ(FieldText(untouched.firstName), "Keep");
}

TEST(BdayDoc, NextFromAnySlotNumberStaysInsideTheBook)
{
    struct Case
    {
        const char* name;
        int16_t from;
        int16_t found;
        int16_t slot;
    };
    const Case kCases[] = {
        // clang-format off
        {"before the first",  -1,     1, 3},
        {"most negative",     -32768, 1, 3},
        {"between used",       3,     1, 62},
        {"last slot",          63,    0, 63},
        {"past the book",      64,    0, 64},
        {"largest number",     32767, 0, 32767},
        // clang-format on
    };
    const BdayDoc book = BookWithSlots({3, 62});
    for (const Case& c : kCases) {
        BdayEntry entry;
        int16_t slot = c.from;
        EXPECT_EQ(book.GetEntry(EntryQuery::Next, slot, entry), c.found) << c.name;
        EXPECT_EQ(slot, c.slot) << c.name;
    }
}

TEST(BdayDoc, SlotNumbersOutsideTheBookAreRefusedEverywhere)
{
    for (const int16_t slot : {int16_t(-32768), int16_t(-1), int16_t(64), int16_t(32767)}) {
        BdayDoc book;
        EXPECT_EQ(book.StoreEntry(slot, MakeEntry("Ann", "Lee", 1960, 6, 15)), 0) << slot;
        book.ClearSlot(slot);
        EXPECT_EQ(book.IsModified(), 0) << slot;
        EXPECT_EQ(book.IsPristine(), 1) << slot;

        BdayEntry out = MakeEntry("Keep", "Me", 1960, 6, 15);
        int16_t asked = slot;
        EXPECT_EQ(book.GetEntry(EntryQuery::At, asked, out), 0) << slot;
        EXPECT_EQ(asked, slot);
        EXPECT_EQ(FieldText(out.firstName), "Keep");
    }
}

TEST(BdayDoc, QueryOutsideFirstNextAtFindsNothing)
{
    const BdayDoc book = BookWithSlots({0});
    BdayEntry entry;
    int16_t slot = 0;
    EXPECT_EQ(book.GetEntry(static_cast<EntryQuery>(0), slot, entry), 0);
    EXPECT_EQ(book.GetEntry(static_cast<EntryQuery>(4), slot, entry), 0);
}

TEST(BdayDoc, FullBookHasNoFreeSlotUntilOneIsCleared)
{
    BdayDoc book;
    for (int16_t i = 0; i < kSlotCount; ++i) {
        book.StoreEntry(i, MakeEntry("Ann", "Lee", 1960, 6, 15));
    }
    int16_t slot = 42;
    EXPECT_EQ(book.FindFreeSlot(slot), 0);
    EXPECT_EQ(slot, 42);

    book.ClearSlot(10);
    EXPECT_EQ(book.FindFreeSlot(slot), 1);
    EXPECT_EQ(slot, 10);
    BdayEntry entry;
    EXPECT_EQ(book.GetEntry(EntryQuery::At, slot, entry), 0);
}

TEST(BdayDoc, ClearSlotFreesTheSlotButKeepsItsStamp)
{
    BdayEntry stored = StampedAt(MakeEntry("Ann", "Lee", 1960, 6, 15), 0x01020304);
    stored.female = 0;
    stored.isHistorical = 1;
    stored.date.hour = 5;
    BdayDoc book;
    book.StoreEntry(7, stored);
    book.ClearSlot(7);

    const std::vector<uint8_t> image = ImageOf(book);
    const size_t at = SlotOffset(7);
    EXPECT_EQ(LittleEndianAt(image, at, 2), 0u);               // inUse
    EXPECT_EQ(LittleEndianAt(image, at + 2, 1), 0u);           // firstName
    EXPECT_EQ(LittleEndianAt(image, at + 54, 4), 0u);          // date.hour
    EXPECT_EQ(LittleEndianAt(image, at + 70, 4), 0x01020304u); // stamp.day
    EXPECT_EQ(LittleEndianAt(image, at + 78, 2), 1u);          // female
    EXPECT_EQ(LittleEndianAt(image, at + 82, 2), 1u);          // isCurrent
    EXPECT_EQ(LittleEndianAt(image, at + 84, 2), 0u);          // isHistorical
}

TEST(BdayDoc, SetSettingsForcesVersionAndSlotCount)
{
    BdayDoc book;
    BookSettings in;
    book.GetSettings(in);
    in.versionMajor = 7;
    in.versionMinor = 9;
    in.slotCount = 3;
    in.checkHour = 21;
    book.SetSettings(in);

    BookSettings out;
    book.GetSettings(out);
    EXPECT_EQ(out.versionMajor, 1);
    EXPECT_EQ(out.versionMinor, 0);
    EXPECT_EQ(out.slotCount, 64);
    EXPECT_EQ(out.checkHour, 21);
}

TEST(BdayDoc, EachOperationSetsTheFlagsItShould)
{
    struct Case
    {
        const char* name;
        void (*operations)(BdayDoc&);
        int16_t modified;
        int16_t pristine;
    };
    const Case kCases[] = {
        // clang-format off
        {"fresh book",              [](BdayDoc&) {},                                     0, 1},
        {"store",                   [](BdayDoc& b) { b.StoreEntry(0, BdayEntry{}); },    1, 0},
        {"clear on a fresh book",   [](BdayDoc& b) { b.ClearSlot(3); },                  1, 1},
        {"settings on a fresh book",[](BdayDoc& b) { b.SetSettings(BookSettings{}); },   1, 1},
        {"store then reset",        [](BdayDoc& b) { b.StoreEntry(0, {}); b.Reset(); },  0, 1},
        {"refused store",           [](BdayDoc& b) { b.StoreEntry(64, BdayEntry{}); },   0, 1},
        {"reads after a store",     [](BdayDoc& b) {
                                        b.StoreEntry(2, BdayEntry{});
                                        BdayEntry e; BookSettings s; int16_t slot = 0;
                                        b.GetEntry(EntryQuery::First, slot, e);
                                        b.GetEntry(EntryQuery::At, slot, e);
                                        b.GetSettings(s);
                                        b.FindFreeSlot(slot);
                                    },                                                   1, 0},
        // clang-format on
    };
    for (const Case& c : kCases) {
        BdayDoc book;
        c.operations(book);
        EXPECT_EQ(book.IsModified(), c.modified) << c.name;
        EXPECT_EQ(book.IsPristine(), c.pristine) << c.name;
    }
}

TEST(BdayDocFile, SaveWritesEveryFieldAtItsLittleEndianOffset)
{
    BdayDoc book;
    BookSettings settings;
    book.GetSettings(settings);
    settings.daysAhead = 0x0304;
    settings.checkMinute = 45;
    settings.notifyOnDay[6] = 1;
    book.SetSettings(settings);

    BdayEntry entry = StampedAt(MakeEntry("Ann", "Lee", 1960, 6, 15), 2'191'514);
    entry.date = {1950, 2, 28, 0, 0, 0, 0};
    entry.female = 0;
    entry.male = 1;
    entry.isCurrent = 0;
    entry.isHistorical = 1;
    SetFieldText(entry.notes, "a\r\nb");
    book.StoreEntry(2, entry);
    book.StoreEntry(63, MakeEntry("Zed", "Last", 1960, 6, 15));
    ASSERT_EQ(book.IsModified(), 1);

    TempDir dir;
    ASSERT_EQ(book.Save(dir / "book.dlk"), 1);
    EXPECT_EQ(book.IsModified(), 0);
    EXPECT_EQ(book.IsPristine(), 0);
    const std::vector<uint8_t> image = ReadBytes(dir / "book.dlk");
    ASSERT_EQ(image.size(), 22'392u);

    struct Field
    {
        const char* name;
        size_t offset;
        size_t width;
        uint32_t value;
    };
    const size_t s2 = SlotOffset(2);
    const Field kFields[] = {
        // clang-format off
        {"versionMajor",      0,          2, 1},
        {"versionMinor",      2,          2, 0},
        {"slotCount",         4,          2, 64},
        {"notifyCurrent",     6,          2, 1},
        {"daysAhead",         12,         2, 0x0304},
        {"checkHour",         14,         2, 12},
        {"checkMinute",       16,         2, 45},
        {"notifyOnDay[0]",    18,         2, 0},
        {"notifyOnDay[1]",    20,         2, 1},
        {"notifyOnDay[6]",    30,         2, 1},
        {"femaleLife[0]",     32,         4, std::bit_cast<uint32_t>(79.7f)},
        {"femaleLife[10]",    72,         4, std::bit_cast<uint32_t>(100.8f)},
        {"maleLife[0]",       76,         4, std::bit_cast<uint32_t>(73.0f)},
        {"maleLife[9]",       112,        4, std::bit_cast<uint32_t>(93.7f)},
        {"lifeSource",        120,        4, 'S' | 't' << 8 | 'a' << 16 | 't' << 24},
        {"lifeSource end",    120 + 23,   1, 0},
        {"slot 0 inUse",      376,        2, 0},
        {"slot 2 inUse",      s2,         2, 1},
        {"slot 2 firstName",  s2 + 2,     4, 'A' | 'n' << 8 | 'n' << 16},
        {"slot 2 lastName",   s2 + 22,    4, 'L' | 'e' << 8 | 'e' << 16},
        {"slot 2 year",       s2 + 42,    4, 1950},
        {"slot 2 month",      s2 + 46,    4, 2},
        {"slot 2 day",        s2 + 50,    4, 28},
        {"slot 2 stamp day",  s2 + 70,    4, 2'191'514},
        {"slot 2 stamp ms",   s2 + 74,    4, 0},
        {"slot 2 female",     s2 + 78,    2, 0},
        {"slot 2 male",       s2 + 80,    2, 1},
        {"slot 2 current",    s2 + 82,    2, 0},
        {"slot 2 historical", s2 + 84,    2, 1},
        {"slot 2 notes",      s2 + 88,    4, 'a' | '\r' << 8 | '\n' << 16 | 'b' << 24},
        {"slot 63 inUse",     SlotOffset(63), 2, 1},
        {"slot 63 lastName",  SlotOffset(63) + 22, 4, 'L' | 'a' << 8 | 's' << 16 | 't' << 24},
        // clang-format on
    };
    for (const Field& f : kFields) {
        EXPECT_EQ(LittleEndianAt(image, f.offset, f.width), f.value) << f.name;
    }
}

TEST(BdayDocFile, LoadRestoresEveryByteOfASavedBook)
{
    BdayDoc original;
    original.StoreEntry(0, StampedAt(MakeEntry("Ann", "Lee", 1960, 6, 15), 1));
    original.StoreEntry(33, StampedAt(MakeEntry("Bob", "Ray", 1960, 6, 15), 2));
    original.StoreEntry(12, StampedAt(MakeEntry("Free", "Now", 1960, 6, 15), 0x7F6E5D4C));
    original.ClearSlot(12); // a free slot with a stamp of its own must survive too
    TempDir dir;
    ASSERT_EQ(original.Save(dir / "a.dlk"), 1);

    BdayDoc copy;
    copy.StoreEntry(5, MakeEntry("Gone", "Soon", 1960, 6, 15));
    ASSERT_EQ(copy.Load(dir / "a.dlk"), 1);
    EXPECT_EQ(copy.IsModified(), 0);
    EXPECT_EQ(copy.IsPristine(), 0);
    EXPECT_EQ(copy.LastLoadError(), "");
    ASSERT_EQ(copy.Save(dir / "b.dlk"), 1);
    EXPECT_EQ(ReadBytes(dir / "b.dlk"), ReadBytes(dir / "a.dlk"));
}

TEST(BdayDocFile, LoadIgnoresBytesPastAWholeDocument)
{
    TempDir dir;
    std::vector<uint8_t> bytes = ImageOf(BookWithSlots({4}));
    const std::vector<uint8_t> whole = bytes;
    bytes.resize(bytes.size() + 100, 0xEE);
    WriteBytes(dir / "long.dlk", bytes);

    BdayDoc book;
    ASSERT_EQ(book.Load(dir / "long.dlk"), 1);
    EXPECT_EQ(ImageOf(book), whole);
}

TEST(BdayDocFile, LoadRefusesWhatIsNotAWholeDocumentAndKeepsTheBook)
{
    struct Case
    {
        const char* name;
        std::string (*make)(const TempDir&);
        const char* error;
    };
    const Case kCases[] = {
        // clang-format off
        {"missing file", [](const TempDir& d) { return d / "none.dlk"; },
            "No such file"},
        {"empty file",   [](const TempDir& d) { WriteBytes(d / "e.dlk", {}); return d / "e.dlk"; },
            "Not a whole Datelark document (0 bytes)"},
        {"one byte short", [](const TempDir& d) {
                WriteBytes(d / "s.dlk", std::vector<uint8_t>(22'391, 1)); return d / "s.dlk"; },
            "Not a whole Datelark document (22391 bytes)"},
        {"directory",    [](const TempDir& d) { return d.Path(); },
            "Not a regular file"},
        {"fifo",         [](const TempDir& d) { mkfifo((d / "f").c_str(), 0600); return d / "f"; },
            "Not a regular file"},
        {"device",       [](const TempDir&) { return std::string("/dev/zero"); },
            "Not a regular file"},
        {"path through a file", [](const TempDir& d) {
                WriteBytes(d / "plain", {1}); return d / "plain/book.dlk"; },
            "Not a directory"},
        // clang-format on
    };
    for (const Case& c : kCases) {
        TempDir dir;
        BdayDoc book = BookWithSlots({4});
        const std::vector<uint8_t> before = ImageOf(book);
        book.ClearSlot(60); // modified again, and still not pristine

        EXPECT_EQ(book.Load(c.make(dir)), 0) << c.name;
        EXPECT_EQ(book.LastLoadError(), c.error) << c.name;
        EXPECT_EQ(book.IsModified(), 1) << c.name;
        EXPECT_EQ(book.IsPristine(), 0) << c.name;
        EXPECT_EQ(ImageOf(book), before) << c.name;
    }
}

TEST(BdayDocFile, LoadNamesAFileTheUserMayNotRead)
{
    TempDir dir;
    ASSERT_EQ(BdayDoc().Save(dir / "secret.dlk"), 1);
    chmod(dir.Path().c_str(), 0755);
    chmod((dir / "secret.dlk").c_str(), 0000);

    const int result = RunInChild([&] {
        if (!DropPrivileges()) {
            return kDropFailed;
        }
        BdayDoc book;
        return book.Load(dir / "secret.dlk") == 0 && book.LastLoadError() == "Permission denied"
                   ? 0
                   : 1;
    });
    EXPECT_EQ(result, 0);
}

// A window set to a German UTF-8 locale gets the C library's words in UTF-8; its message is
// Windows-1252. Opening a socket fails with ENXIO, whose German words hold an umlaut.
TEST(BdayDocFile, TheSystemsWordsForALoadErrorAreWindows1252)
{
    TempDir dir;
    const std::string path = dir / "book.dlk";
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    const std::string before = std::setlocale(LC_ALL, nullptr);
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr &&
                        std::string(std::strerror(ENXIO)) ==
                            "Kein passendes Ger\xC3\xA4t bzw. keine passende Adresse gefunden";
    BdayDoc book;
    const int loaded = book.Load(path);
    std::setlocale(LC_ALL, before.c_str());
    close(fd);
    if (!german) {
        GTEST_SKIP() << "the C library has no German words here (locales, libc-l10n)";
    }
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(book.LastLoadError(), "Kein passendes Ger\xE4t bzw. keine passende Adresse gefunden");
}

TEST(BdayDocFile, SaveReplacesTheFileSoAReaderKeepsTheOldBytes)
{
    TempDir dir;
    const std::string path = dir / "book.dlk";
    ASSERT_EQ(BookWithSlots({1}).Save(path), 1);
    const std::vector<uint8_t> oldBytes = ReadBytes(path);
    const int reader = open(path.c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);

    BdayDoc book = BookWithSlots({2, 3});
    ASSERT_EQ(book.Save(path), 1);

    std::vector<uint8_t> seen(kDocumentSize + 1);
    EXPECT_EQ(pread(reader, seen.data(), seen.size(), 0), ssize_t(kDocumentSize));
    seen.resize(kDocumentSize);
    close(reader);
    EXPECT_EQ(seen, oldBytes);
    EXPECT_EQ(ReadBytes(path), ImageOf(book));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"book.dlk"});
}

// A save the system refuses part way leaves the old file whole, no temporary beside it, and
// the book modified.
TEST(BdayDocFile, ASaveTheSystemRefusesLeavesTheOldFileWhole)
{
    struct Case
    {
        const char* name;
        bool folderReadOnly; // the file itself stays writable; only its folder is not
        bool (*restrict)();  // in the saving process, before it saves; false when it cannot
    };
    const Case kCases[] = {
        {"cut short by a file size limit", false,
         [] {
             const rlimit limit = {10'000, 10'000};
             return setrlimit(RLIMIT_FSIZE, &limit) == 0 && signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
         }},
        {"into a folder the user may not write", true, DropPrivileges},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir / "book.dlk";
        ASSERT_EQ(BookWithSlots({1}).Save(path), 1);
        if (c.folderReadOnly) {
            chmod(path.c_str(), 0666);
            ASSERT_EQ(chmod(dir.Path().c_str(), 0555), 0);
        }
        const std::vector<uint8_t> oldBytes = ReadBytes(path);

        const int result = RunInChild([&] {
            if (!c.restrict()) {
                return kRestrictFailed;
            }
            BdayDoc book = BookWithSlots({2, 3});
            if (book.Save(path) != 0) {
                return 1;
            }
            return book.IsModified() == 1 ? 0 : 2;
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(ReadBytes(path), oldBytes);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"book.dlk"});
    }
}

TEST(BdayDocFile, FailedSaveKeepsTheModifiedFlag)
{
    struct Case
    {
        const char* name;
        std::string (*make)(const TempDir&);
    };
    const Case kCases[] = {
        // clang-format off
        {"missing directory", [](const TempDir& d) { return d / "none/book.dlk"; }},
        {"target is a directory", [](const TempDir& d) { mkdir((d / "sub").c_str(), 0700);
                                                         return d / "sub"; }},
        {"target is a fifo",  [](const TempDir& d) { mkfifo((d / "f").c_str(), 0600);
                                                     return d / "f"; }},
        {"loop of links",     [](const TempDir& d) { symlink("b", (d / "a").c_str());
                                                     symlink("a", (d / "b").c_str());
                                                     return d / "a"; }},
        // clang-format on
    };
    for (const Case& c : kCases) {
        TempDir dir;
        BdayDoc book = BookWithSlots({1});
        const std::string path = c.make(dir);
        const std::vector<std::string> names = dir.Names();
        EXPECT_EQ(book.Save(path), 0) << c.name;
        EXPECT_EQ(book.IsModified(), 1) << c.name;
        EXPECT_EQ(dir.Names(), names) << c.name;
    }
}

TEST(BdayDocFile, SaveKeepsTheModeOfTheFileItReplaces)
{
    for (const mode_t mode : {0600, 0640, 0664}) {
        TempDir dir;
        const std::string path = dir / "book.dlk";
        ASSERT_EQ(BdayDoc().Save(path), 1);
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        ASSERT_EQ(BookWithSlots({1}).Save(path), 1);
        EXPECT_EQ(ModeOf(path), mode) << std::oct << mode;
    }
}

// Whoever saves, the superuser too, as an editor asks before writing a read-only file.
TEST(BdayDocFile, AReadOnlyBookIsNotReplaced)
{
    for (const mode_t mode : {0400, 0444, 0555}) {
        TempDir dir;
        const std::string path = dir / "book.dlk";
        ASSERT_EQ(BdayDoc().Save(path), 1);
        const std::vector<uint8_t> before = ReadBytes(path);
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        BdayDoc book = BookWithSlots({1});
        EXPECT_EQ(book.Save(path), 0) << std::oct << mode;
        EXPECT_EQ(book.LastSaveError().reason, "Permission denied") << std::oct << mode;
        EXPECT_EQ(ReadBytes(path), before) << std::oct << mode;
        EXPECT_EQ(ModeOf(path), mode) << std::oct << mode;
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"book.dlk"}) << std::oct << mode;
    }
}

TEST(BdayDocFile, NewFileGetsTheModeTheUmaskAllows)
{
    struct Case
    {
        mode_t mask;
        mode_t mode;
    };
    for (const Case c : {Case{022, 0644}, Case{077, 0600}, Case{002, 0664}}) {
        TempDir dir;
        const mode_t saved = umask(c.mask);
        const int16_t result = BdayDoc().Save(dir / "new.dlk");
        umask(saved);
        ASSERT_EQ(result, 1);
        EXPECT_EQ(ModeOf(dir / "new.dlk"), c.mode) << std::oct << c.mask;
    }
}

TEST(BdayDocFile, SaveThroughASymbolicLinkReplacesTheFileItNames)
{
    struct Case
    {
        const char* name;
        bool targetExists;
        std::vector<std::pair<std::string, std::string>> links; // link name, link text
        std::string target;
    };
    TempDir dir;
    const Case kCases[] = {
        {"link beside its file", true, {{"l1.dlk", "real1.dlk"}}, "real1.dlk"},
        {"chain of relative links",
         true,
         {{"l2.dlk", "sub/hop.dlk"}, {"sub/hop.dlk", "../sub/real2.dlk"}},
         "sub/real2.dlk"},
        {"absolute link", true, {{"l3.dlk", dir / "real3.dlk"}}, "real3.dlk"},
        {"dangling link", false, {{"l4.dlk", "sub/later.dlk"}}, "sub/later.dlk"},
    };
    mkdir((dir / "sub").c_str(), 0700);
    for (const Case& c : kCases) {
        if (c.targetExists) {
            ASSERT_EQ(BdayDoc().Save(dir / c.target), 1) << c.name;
        }
        for (const auto& [link, text] : c.links) {
            ASSERT_EQ(symlink(text.c_str(), (dir / link).c_str()), 0) << c.name;
        }
        BdayDoc book = BookWithSlots({8});
        const std::string document = dir / c.links.front().first;
        ASSERT_EQ(book.Save(document), 1) << c.name;

        for (const auto& [link, text] : c.links) {
            std::error_code error;
            EXPECT_EQ(std::filesystem::read_symlink(dir / link, error), text) << c.name;
        }
        EXPECT_EQ(ReadBytes(dir / c.target), ImageOf(book)) << c.name;
    }
}

TEST(BdayDocFile, LongDocumentNameInADeepDirectorySaves)
{
    TempDir dir;
    std::string folder = dir.Path();
    for (int depth = 0; depth < 8; ++depth) {
        folder += "/" + std::string(100, char('a' + depth));
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    }
    // 254 characters: one short of the longest name a directory takes, so the temporary file
    // cannot be the document's name with anything added.
    const std::string name = std::string(250, 'n') + ".dlk";
    const std::string path = folder + "/" + name;

    BdayDoc book = BookWithSlots({0, 9});
    ASSERT_EQ(book.Save(path), 1);
    ASSERT_EQ(book.Save(path), 1); // and once more over the file it made
    BdayDoc loaded;
    ASSERT_EQ(loaded.Load(path), 1);
    EXPECT_EQ(ImageOf(loaded), ImageOf(book));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}
