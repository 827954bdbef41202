// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A birthday or anniversary as a card gives it.
struct CardDate
{
    std::string text; // the value as the card writes it, UTF-8, for messages
    int32_t year = 0; // 0 when the card gives none
    int32_t month = 0;
    int32_t day = 0;
    bool hasYear = true;
    std::string problem; // why the value is no date a book can hold; empty when it is one
    // Which problem it is, for the sentences that name the event and its value around it.
    enum class Fault
    {
        None,
        Encoding,
        Text,
        NotADate,
        YearOutside,
        NotACalendarDate
    };
    Fault fault = Fault::None;
};

// What one card holds that a book can use. Texts are UTF-8, unescaped and decoded.
struct Vcard
{
    int number = 0; // 1 for the first card of the file
    std::string givenName;
    std::string familyName;
    std::string formattedName;
    bool male = false; // only when the card says so
    std::optional<CardDate> birthday;
    std::optional<CardDate> anniversary;
    std::string problem; // why the card cannot be taken at all; empty when it can
    // The charset a vCard 2.1 card's name claimed, when its bytes were UTF-8 and read so;
    // empty when the label held.
    std::string labelledCharset;
};

// Reads the cards of a vCard file: versions 2.1, 3.0 and 4.0, folded lines, quoted-printable
// values with soft line breaks, and every charset the C library's iconv knows. Text without a
// CHARSET that is not UTF-8 is read as Windows-1252; text of a 3.0 or 4.0 card that is UTF-8 is
// read as UTF-8 whatever its CHARSET says, and so is that of a 2.1 card whose single-byte
// charset would read its UTF-8 as two letters a character. A UTF-16 file with its byte-order
// mark is read converted. Anniversaries
// come from ANNIVERSARY, X-ANNIVERSARY, X-EVOLUTION-ANNIVERSARY, X-KADDRESSBOOK-X-ANNIVERSARY and
// an X-ABDATE whose X-ABLABEL of the same group is "_$!<Anniversary>!$_". False, with error
// saying why, when the bytes are no vCard file at all.
// A file of more cards is refused ("holds more than 100000 cards"): each card read is held until
// the import, and the cards of a file that holds little else would take many times its size.
inline constexpr size_t kMostVcards = 100'000;
bool ReadVcards(std::string_view bytes, std::vector<Vcard>& cards, std::string& error);

// The same, handing each card to take as soon as it is read, so that no more than one card is
// held at a time besides the bytes, however many there are; take is called only for a file that
// is read without error.
bool ReadVcards(std::string_view bytes, const std::function<void(Vcard&&)>& take,
                std::string& error);

// The value of a date property: 19850412 or 1985-04-12, either followed by a time from 'T' on
// (which is not read), and without a year --0412 or --04-12. A year written as 0000, or the one
// an X-APPLE-OMIT-YEAR parameter names (omitYear), counts as none. The problem says why a
// value is not a date, or not one in the years -4000 to 4000.
CardDate ParseCardDate(std::string_view value, std::string_view omitYear = {});
