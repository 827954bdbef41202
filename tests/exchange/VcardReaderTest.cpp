// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/VcardReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The one card of text, which must read.
Vcard OnlyCard(const std::string& text)
{
    std::vector<Vcard> cards;
    std::string error;
    EXPECT_TRUE(ReadVcards(text, cards, error)) << error;
    EXPECT_EQ(cards.size(), 1u);
    return cards.empty() ? Vcard{} : cards.front();
}

std::string Card(const std::string& version, const std::string& lines)
{
    return "BEGIN:VCARD\r\nVERSION:" + version + "\r\n" + lines + "END:VCARD\r\n";
}

} // namespace

TEST(ParseCardDate, ReadsTheFormsAddressBooksWrite)
{
    struct Case
    {
        const char* name;
        const char* value;
        const char* omitYear;
        int32_t year, month, day;
        bool hasYear;
    };
    const Case cases[] = {
        // clang-format off
        {"basic",                   "19850412",             "",     1985, 4, 12, true},
        {"extended",                "1985-04-12",           "",     1985, 4, 12, true},
        {"with a time",             "1985-04-12T10:30:00Z", "",     1985, 4, 12, true},
        {"basic with a time",       "19850412T103000",      "",     1985, 4, 12, true},
        {"no year, basic",          "--0315",               "",     0,    3, 15, false},
        {"no year, extended",       "--03-15",              "",     0,    3, 15, false},
        {"no year, 29 February",    "--0229",               "",     0,    2, 29, false},
        {"year 0000",               "0000-07-04",           "",     0,    7, 4,  false},
        {"Apple's omitted year",    "1604-11-02",           "1604", 0,    11, 2, false},
        {"another omitted year",    "1990-11-02",           "1604", 1990, 11, 2, true},
        {"early year",              "0812-03-05",           "",     812,  3, 5,  true},
        // clang-format on
    };
    for (const Case& c : cases) {
        const CardDate date = ParseCardDate(c.value, c.omitYear);
        EXPECT_EQ(date.problem, "") << c.name;
        EXPECT_EQ(date.year, c.year) << c.name;
        EXPECT_EQ(date.month, c.month) << c.name;
        EXPECT_EQ(date.day, c.day) << c.name;
        EXPECT_EQ(date.hasYear, c.hasYear) << c.name;
        EXPECT_EQ(date.text, c.value) << c.name;
    }
}

TEST(ParseCardDate, SaysWhyAValueIsNoDateABookHolds)
{
    struct Case
    {
        const char* name;
        const char* value;
        const char* problem;
    };
    const Case cases[] = {
        // clang-format off
        {"30 February",           "2023-02-30",  "is not a calendar date"},
        {"29 February, 2023",     "20230229",    "is not a calendar date"},
        {"month 13",              "--1301",      "is not a calendar date"},
        {"year 99999",            "99999-04-12", "has the year 99999, outside -4000 to 4000"},
        {"year 99999, basic",     "999990412",   "has the year 99999, outside -4000 to 4000"},
        {"month without day",     "1985-04",     "is not a date"},
        {"year alone",            "1985",        "is not a date"},
        {"day alone",             "---12",       "is not a date"},
        {"words",                 "April 12",    "is not a date"},
        {"mixed forms",           "1985-0412",   "is not a date"},
        {"empty",                 "",            "is not a date"},
        // clang-format on
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseCardDate(c.value).problem, c.problem) << c.name;
    }
}

TEST(ReadVcards, DecodesNamesOfEveryVersionAndEncoding)
{
    struct Case
    {
        const char* name;
        std::string card;
        const char* given;
        const char* family;
    };
    const Case cases[] = {
        // clang-format off
        {"3.0 folded with a space",
         Card("3.0", "N:Adams;An\r\n n;;;\r\n"), "Ann", "Adams"},
        {"4.0 folded with a tab",
         Card("4.0", "N:Ad\r\n\tams;Ann;;;\r\n"), "Ann", "Adams"},
        {"2.1 quoted-printable with a soft line break",
         Card("2.1", "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3=B6r=\r\ngen;;;\r\n"),
         "J\u00F6rgen", "M\u00FCller"},
        {"2.1 bare quoted-printable, Latin-1",
         Card("2.1", "N;QUOTED-PRINTABLE;CHARSET=ISO-8859-1:Lef=E8vre;Ren=E9\r\n"),
         "Ren\u00E9", "Lef\u00E8vre"},
        {"raw Latin-1 bytes",
         Card("2.1", "N;CHARSET=ISO-8859-1:Lef\xE8vre;Ren\xE9\r\n"), "Ren\u00E9", "Lef\u00E8vre"},
        {"Windows-1252",
         Card("2.1", "N;CHARSET=WINDOWS-1252:\x80uro;Zo\x9A\r\n"), "Zo\u0161", "\u20ACuro"},
        {"ISO-8859-15",
         Card("3.0", "N;CHARSET=ISO-8859-15:\xA4uro;Zo\xA8\r\n"), "Zo\u0161", "\u20ACuro"},
        {"KOI8-R",
         Card("2.1", "N;CHARSET=KOI8-R:\xE9\xD7\xC1\xCE\xCF\xD7\xC1;\xE1\xCE\xCE\xC1\r\n"),
         "\u0410\u043D\u043D\u0430", "\u0418\u0432\u0430\u043D\u043E\u0432\u0430"},
        {"ISO-8859-2 quoted-printable, the charset in lower case",
         Card("2.1", "N;ENCODING=QUOTED-PRINTABLE;CHARSET=iso-8859-2:Dvo=F8=E1k;=A3ukasz\r\n"),
         "\u0141ukasz", "Dvo\u0159\u00E1k"},
        {"8-bit text without a charset",
         Card("2.1", "N:M\xFCller;J\xF6rg\r\n"), "J\u00F6rg", "M\u00FCller"},
        {"escapes",
         Card("3.0", "N:Smith\\, Jr.\\;x;Ann\\\\Bo;;;\r\n"), "Ann\\Bo", "Smith, Jr.;x"},
        {"several given names",
         Card("3.0", "N:Adams;Ann,Marie;Louise;Dr.;\r\n"), "Ann Marie", "Adams"},
        {"a group and lower case",
         Card("3.0", "item1.n:Adams;Ann;;;\r\n"), "Ann", "Adams"},
        {"bare line feeds",
         "BEGIN:VCARD\nVERSION:3.0\nN:Adams;\n Ann\nEND:VCARD\n", "Ann", "Adams"},
        {"a byte order mark",
         "\xEF\xBB\xBF" + Card("4.0", "N:Adams;Ann;;;\r\n"), "Ann", "Adams"},
        // clang-format on
    };
    for (const Case& c : cases) {
        const Vcard card = OnlyCard(c.card);
        EXPECT_EQ(card.problem, "") << c.name;
        EXPECT_EQ(card.givenName, c.given) << c.name;
        EXPECT_EQ(card.familyName, c.family) << c.name;
    }
}

// A label says what the bytes were when the card was written; a server or program that rewrote
// the card in UTF-8 may have kept it. vCard 3.0 and 4.0 are UTF-8 by their standards; a 2.1
// card's single-byte label yields only where it would make two letters of each UTF-8 character.
TEST(ReadVcards, UTF8BytesOutweighAStaleCharsetLabel)
{
    struct Case
    {
        const char* name;
        std::string card;
        const char* given;
        const char* labelled; // what the card claimed, when the bytes were read as UTF-8
    };
    const Case cases[] = {
        // clang-format off
        {"3.0 labelled Latin-1, UTF-8 bytes",
         Card("3.0", "N;CHARSET=ISO-8859-1:Garc\xC3\xAD" "a;Jos\xC3\xA9\r\n"), "Jos\u00E9", ""},
        {"4.0 labelled Windows-1252, UTF-8 bytes",
         Card("4.0", "N;CHARSET=WINDOWS-1252:Garc\xC3\xAD" "a;Jos\xC3\xA9\r\n"), "Jos\u00E9", ""},
        {"3.0 labelled Latin-1, Latin-1 bytes",
         Card("3.0", "N;CHARSET=ISO-8859-1:Garc\xED" "a;Jos\xE9\r\n"), "Jos\u00E9", ""},
        {"2.1 labelled Latin-1, UTF-8 bytes",
         Card("2.1", "N;CHARSET=ISO-8859-1:Garc\xC3\xAD" "a;Jos\xC3\xA9\r\n"), "Jos\u00E9", "ISO-8859-1"},
        {"2.1 labelled KOI8-R, UTF-8 bytes",
         Card("2.1", "N;CHARSET=KOI8-R:X;\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\r\n"), "\u0418\u0432\u0430\u043D", "KOI8-R"},
        {"2.1 quoted-printable, labelled Latin-1, UTF-8 bytes",
         Card("2.1", "N;ENCODING=QUOTED-PRINTABLE;CHARSET=ISO-8859-1:X;Jos=C3=A9\r\n"), "Jos\u00E9", "ISO-8859-1"},
        {"2.1 VERSION after the name",
         "BEGIN:VCARD\r\nN;CHARSET=ISO-8859-1:X;Jos\xC3\xA9\r\nVERSION:2.1\r\nEND:VCARD\r\n", "Jos\u00E9", "ISO-8859-1"},
        {"2.1 Latin-1 bytes that are no UTF-8 keep their label",
         Card("2.1", "N;CHARSET=ISO-8859-1:X;Jos\xE9\r\n"), "Jos\u00E9", ""},
        {"2.1 Shift JIS keeps its label: two bytes are one letter there",
         Card("2.1", "N;CHARSET=SHIFT_JIS:X;\xC3\xA9\r\n"), "\uFF83\uFF69", ""},
        // clang-format on
    };
    for (const Case& c : cases) {
        const Vcard card = OnlyCard(c.card);
        EXPECT_EQ(card.problem, "") << c.name;
        EXPECT_EQ(card.givenName, c.given) << c.name;
        EXPECT_EQ(card.labelledCharset, c.labelled) << c.name;
    }
}

// Some address books save UTF-16 with a byte-order mark; its labels no longer say anything.
TEST(ReadVcards, AUtf16FileIsReadConverted)
{
    const std::string card = "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=ISO-8859-1:Garc\u00EDa;"
                             "Jos\u00E9\r\nBDAY:1970-01-02\r\nEND:VCARD\r\n";
    // The UTF-8 above as UTF-16, written out by hand in both byte orders.
    std::string little = "\xFF\xFE";
    std::string big = "\xFE\xFF";
    for (size_t i = 0; i < card.size(); ++i) {
        const auto byte = static_cast<unsigned char>(card[i]);
        char16_t unit = byte;
        if (byte >= 0xC0) { // the two-byte sequences of \u00E9 and \u00ED
            unit = static_cast<char16_t>(((byte & 0x1F) << 6) | (card[++i] & 0x3F));
        }
        little += static_cast<char>(unit & 0xFF);
        little += static_cast<char>(unit >> 8);
        big += static_cast<char>(unit >> 8);
        big += static_cast<char>(unit & 0xFF);
    }
    for (const std::string& bytes : {little, big}) {
        const Vcard read = OnlyCard(bytes);
        EXPECT_EQ(read.givenName, "Jos\u00E9");
        EXPECT_EQ(read.familyName, "Garc\u00EDa");
        EXPECT_EQ(read.labelledCharset, "");
        ASSERT_TRUE(read.birthday.has_value());
        EXPECT_EQ(read.birthday->year, 1970);
    }
}

// Each soft line break once read the whole head of the property again, so a long head and many
// breaks took minutes; bench/VcardReaderBench.cpp shows the time growing with the size alone.
TEST(ReadVcards, ALongFoldedHeadAndManySoftLineBreaksReadWhole)
{
    std::string head = "FN;ENCODING=QUOTED-PRINTABLE;X-PAD=";
    for (int fold = 0; fold < 2'000; ++fold) {
        head += std::string(70, 'p') + "\r\n ";
    }
    std::string value;
    for (int line = 0; line < 20'000; ++line) {
        value += "=41=\r\n";
    }
    const Vcard card = OnlyCard(Card("2.1", head + ":" + value + "B\r\n"));
    EXPECT_EQ(card.formattedName, std::string(20'000, 'A') + "B");
}

TEST(ReadVcards, FindsAnniversariesUnderTheirCommonNames)
{
    struct Case
    {
        const char* name;
        const char* lines;
        bool found;
    };
    const Case cases[] = {
        // clang-format off
        {"vCard 4.0",       "ANNIVERSARY:20100601\r\n",                                   true},
        {"X-ANNIVERSARY",   "X-ANNIVERSARY:2010-06-01\r\n",                               true},
        {"Evolution",       "X-EVOLUTION-ANNIVERSARY:2010-06-01\r\n",                     true},
        {"KAddressBook",    "X-KADDRESSBOOK-X-Anniversary:2010-06-01\r\n",                true},
        {"Apple, label after",
         "item1.X-ABDATE;type=pref:2010-06-01\r\nitem1.X-ABLabel:_$!<Anniversary>!$_\r\n", true},
        {"Apple, label before",
         "item2.X-ABLabel:_$!<Anniversary>!$_\r\nitem2.X-ABDATE:2010-06-01\r\n",          true},
        {"Apple, other label",
         "item1.X-ABDATE:2010-06-01\r\nitem1.X-ABLabel:_$!<Other>!$_\r\n",                false},
        {"Apple, label of another group",
         "item1.X-ABDATE:2010-06-01\r\nitem2.X-ABLabel:_$!<Anniversary>!$_\r\n",          false},
        // clang-format on
    };
    for (const Case& c : cases) {
        const Vcard card = OnlyCard(Card("3.0", std::string("FN:Ann Adams\r\n") + c.lines));
        ASSERT_EQ(card.anniversary.has_value(), c.found) << c.name;
        if (c.found) {
            EXPECT_EQ(card.anniversary->problem, "") << c.name;
            EXPECT_EQ(card.anniversary->year, 2010) << c.name;
            EXPECT_EQ(card.anniversary->month, 6) << c.name;
            EXPECT_EQ(card.anniversary->day, 1) << c.name;
        }
        EXPECT_FALSE(card.birthday.has_value()) << c.name;
    }
}

TEST(ReadVcards, TheFirstReadableDateWinsAndTheStandardAnniversaryComesFirst)
{
    const Vcard card = OnlyCard(Card("4.0", "BDAY;VALUE=text:circa 1800\r\n"
                                            "BDAY:1801-02-03\r\n"
                                            "X-ANNIVERSARY:2001-01-01\r\n"
                                            "ANNIVERSARY:2002-02-02\r\n"));
    ASSERT_TRUE(card.birthday.has_value());
    EXPECT_EQ(card.birthday->year, 1801);
    ASSERT_TRUE(card.anniversary.has_value());
    EXPECT_EQ(card.anniversary->year, 2002);

    const Vcard textOnly = OnlyCard(Card("4.0", "BDAY;VALUE=text:circa 1800\r\n"));
    ASSERT_TRUE(textOnly.birthday.has_value());
    EXPECT_EQ(textOnly.birthday->problem, "is text, not a date");
    EXPECT_EQ(textOnly.birthday->text, "circa 1800");
}

TEST(ReadVcards, ACardIsFemaleUnlessItSaysMale)
{
    struct Case
    {
        const char* name;
        const char* line;
        bool male;
    };
    const Case cases[] = {
        // clang-format off
        {"nothing said",         "",                       false},
        {"4.0 male",             "GENDER:M\r\n",           true},
        {"4.0 male with text",   "GENDER:M;boy\r\n",       true},
        {"4.0 female",           "GENDER:F\r\n",           false},
        {"4.0 other",            "GENDER:O\r\n",           false},
        {"X-GENDER male",        "X-GENDER:Male\r\n",      true},
        {"X-GENDER female",      "X-GENDER:female\r\n",    false},
        {"Outlook male",         "X-WAB-GENDER:2\r\n",     true},
        {"Outlook female",       "X-WAB-GENDER:1\r\n",     false},
        // clang-format on
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OnlyCard(Card("4.0", std::string("FN:A B\r\n") + c.line)).male, c.male) << c.name;
    }
}

TEST(ReadVcards, CardsAreNumberedAndANestedCardStaysInsideItsOwner)
{
    const std::string text =
        Card("3.0", "FN:First\r\n") +
        Card("2.1", "N:Owner;Olga\r\n"
                    "AGENT:\r\n"
                    "BEGIN:VCARD\r\nN:Agent;Al\r\nBDAY:19000101\r\nEND:VCARD\r\n"
                    "BDAY:19500505\r\n") +
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Cut Short\r\nBDAY:1970-01-01\r\n";
    std::vector<Vcard> cards;
    std::string error;
    ASSERT_TRUE(ReadVcards(text, cards, error)) << error;
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0].number, 1);
    EXPECT_EQ(cards[0].formattedName, "First");
    EXPECT_EQ(cards[1].number, 2);
    EXPECT_EQ(cards[1].givenName, "Olga");
    ASSERT_TRUE(cards[1].birthday.has_value());
    EXPECT_EQ(cards[1].birthday->year, 1950);
    EXPECT_EQ(cards[2].number, 3);
    EXPECT_EQ(cards[2].problem, "the card has no END:VCARD; the file may be cut short");
}

TEST(ReadVcards, NamesItCannotDecodeMakeTheCardUnreadable)
{
    EXPECT_NE(OnlyCard(Card("2.1", "N;ENCODING=BASE64:QWRhbXM7QW5u\r\n")).problem, "");
    for (const char* charset : {"X-NO-SUCH-CHARSET", "UTF-7//IGNORE", "ASCII"}) {
        EXPECT_NE(
            OnlyCard(Card("2.1", std::string("N;CHARSET=") + charset + ":\xE1\xE2\r\n")).problem,
            "")
            << charset;
    }
}

TEST(ReadVcards, RefusesWhatIsNoVcardFile)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* error;
    };
    const Case cases[] = {
        // clang-format off
        {"binary",          std::string("BEGIN:VCARD\r\n\0\x01\x02", 16), "holds binary data, not vCards"},
        {"UTF-16 cut short", std::string("\xFF\xFE" "B\0E", 5),            "is UTF-16 text that is cut or damaged"},
        {"no card",         "Name,Birthday\nAnn,1985-04-12\n",             "holds no vCard (no BEGIN:VCARD line)"},
        {"empty",           "",                                            "holds no vCard (no BEGIN:VCARD line)"},
        // clang-format on
    };
    for (const Case& c : cases) {
        std::vector<Vcard> cards(1);
        std::string error;
        EXPECT_FALSE(ReadVcards(c.bytes, cards, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(cards.size(), 1u) << c.name;
    }
}

// Every card read is kept until the import, so a file of little else but cards would hold many
// times its size in memory: past a number no address book reaches, the file is refused.
TEST(ReadVcards, RefusesMoreCardsThanAnAddressBookHolds)
{
    std::string bytes;
    for (size_t card = 0; card < kMostVcards; ++card) {
        bytes += "BEGIN:VCARD\nEND:VCARD\n";
    }
    std::vector<Vcard> cards;
    std::string error;
    ASSERT_TRUE(ReadVcards(bytes, cards, error)) << error;
    EXPECT_EQ(cards.size(), kMostVcards);

    bytes += "BEGIN:VCARD\nEND:VCARD\n";
    std::vector<Vcard> untouched(1);
    EXPECT_FALSE(ReadVcards(bytes, untouched, error));
    EXPECT_EQ(error, "holds more than " + std::to_string(kMostVcards) + " cards");
    EXPECT_EQ(untouched.size(), 1u);
}
