// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/VcardImport.h"

#include "book/EntryDate.h"
#include "book/EntryKind.h"
#include "exchange/CharsetConversion.h"
#include "text/Catalogue.h"
#include "text/Cp1252.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string Join(const std::string& first, const std::string& last)
{
    return first.empty() || last.empty() ? first + last : first + " " + last;
}

std::string TrimRight(std::string text)
{
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The two names of a card: given and family name, or else the formatted name split before
// its last word.
void NamesOf(const Vcard& card, std::string& first, std::string& last)
{
    first = card.givenName;
    last = card.familyName;
    if (!first.empty() || !last.empty()) {
        return;
    }
    const size_t space = card.formattedName.rfind(' ');
    if (space == std::string::npos) {
        first = card.formattedName;
        return;
    }
    first = TrimRight(card.formattedName.substr(0, space));
    last = card.formattedName.substr(space + 1);
}

// How the names of a card were fitted into the book.
struct NameChanges
{
    bool cut = false;
    bool transliterated = false;
};

// A name as the entry editor stores it: Windows-1252 on one line, at most 19 characters; a
// letter the code page lacks is transliterated. False when one has no transliteration.
bool StoreName(const std::string& utf8, char (&field)[kNameSize], NameChanges& changes)
{
    std::string text;
    bool transliterated = false;
    if (!Utf8ToCp1252Transliterated(utf8, text, transliterated)) {
        return false;
    }
    changes.transliterated = changes.transliterated || transliterated;
    std::replace_if(text.begin(), text.end(), IsCp1252Control, ' ');
    if (text.size() >= kNameSize) {
        text = TrimRight(text.substr(0, kNameSize - 1));
        changes.cut = true;
    }
    SetFieldText(field, text);
    return true;
}

std::string DateText(const CardDate& date)
{
    char text[32];
    if (date.hasYear) {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
        return text;
    }
    std::snprintf(text, sizeof text, "--%02d-%02d", date.month, date.day);
    return Catalogue::TrUtf8("%1 (year unknown)", {text});
}

// The event of a card with its date, "birthday 1990-04-12".
std::string EventText(bool anniversary, const CardDate& date)
{
    return anniversary ? Catalogue::TrUtf8("anniversary %1", {DateText(date)})
                       : Catalogue::TrUtf8("birthday %1", {DateText(date)});
}

// Why a card's date cannot be taken, as one sentence of the event and the value the card gives.
std::string DateProblemText(bool anniversary, const CardDate& date)
{
    const std::string& value = date.text;
    const std::string year = std::to_string(date.year);
    switch (date.fault) {
    case CardDate::Fault::Encoding:
        return anniversary
                   ? Catalogue::TrUtf8("anniversary \"%1\" is in an encoding this program cannot "
                                       "read",
                                       {value})
                   : Catalogue::TrUtf8("birthday \"%1\" is in an encoding this program cannot read",
                                       {value});
    case CardDate::Fault::Text:
        return anniversary ? Catalogue::TrUtf8("anniversary \"%1\" is text, not a date", {value})
                           : Catalogue::TrUtf8("birthday \"%1\" is text, not a date", {value});
    case CardDate::Fault::YearOutside:
        return anniversary
                   ? Catalogue::TrUtf8("anniversary \"%1\" has the year %2, outside -4000 to 4000",
                                       {value, year})
                   : Catalogue::TrUtf8("birthday \"%1\" has the year %2, outside -4000 to 4000",
                                       {value, year});
    case CardDate::Fault::NotACalendarDate:
        return anniversary ? Catalogue::TrUtf8("anniversary \"%1\" is not a calendar date", {value})
                           : Catalogue::TrUtf8("birthday \"%1\" is not a calendar date", {value});
    case CardDate::Fault::NotADate:
    case CardDate::Fault::None:
        break;
    }
    return anniversary ? Catalogue::TrUtf8("anniversary \"%1\" is not a date", {value})
                       : Catalogue::TrUtf8("birthday \"%1\" is not a date", {value});
}

bool IsSameEntry(const BdayEntry& a, const BdayEntry& b)
{
    return FieldText(a.firstName) == FieldText(b.firstName) &&
           FieldText(a.lastName) == FieldText(b.lastName) && a.date.year == b.date.year &&
           a.date.month == b.date.month && a.date.day == b.date.day && KindOf(a) == KindOf(b) &&
           DateKindOf(a) == DateKindOf(b);
}

// The slot of an entry the book already holds with the same names, date and kind, or -1.
int FindDuplicate(const BdayDoc& book, const BdayEntry& wanted)
{
    int16_t slot = 0;
    BdayEntry entry;
    for (int16_t found = book.GetEntry(EntryQuery::First, slot, entry); found != 0;
         found = book.GetEntry(EntryQuery::Next, slot, entry)) {
        if (IsSameEntry(entry, wanted)) {
            return slot;
        }
    }
    return -1;
}

class Importer
{
public:
    Importer(BdayDoc& book, VcardImportReport& report) : m_book(book), m_report(report) {}

    void Take(const Vcard& card)
    {
        const int dates = (card.birthday ? 1 : 0) + (card.anniversary ? 1 : 0);
        std::string first;
        std::string last;
        NamesOf(card, first, last);
        const std::string shown = Join(first, last).empty()
                                      ? Catalogue::TrUtf8("card %1", {std::to_string(card.number)})
                                      : Join(first, last);
        if (!card.problem.empty() || dates == 0) {
            Skipped(shown, card.problem.empty() ? Catalogue::TrUtf8("no birthday or anniversary")
                                                : card.problem);
            m_report.notImported += card.problem.empty() ? 0 : dates;
            return;
        }
        m_charsetNote = card.labelledCharset.empty()
                            ? ""
                            : " " + Catalogue::TrUtf8("(read as UTF-8, though labelled %1)",
                                                      {card.labelledCharset});
        BdayEntry entry;
        NameChanges changes;
        if (first.empty() && last.empty()) {
            Skipped(shown, Catalogue::TrUtf8("the card gives no name"));
            m_report.notImported += dates;
            return;
        }
        if (!StoreName(first, entry.firstName, changes) ||
            !StoreName(last, entry.lastName, changes)) {
            Skipped(shown, Catalogue::TrUtf8("the name has letters a Datelark book cannot store, "
                                             "not even written in Latin letters"));
            m_report.notImported += dates;
            return;
        }
        if (card.birthday) {
            entry.female = card.male ? 0 : 1;
            entry.male = card.male ? 1 : 0;
            TakeDate(shown, *card.birthday, false, entry, changes);
        }
        if (card.anniversary) {
            // The editor keeps a new entry's sex for an anniversary: female.
            entry.female = 1;
            entry.male = 0;
            entry.isCurrent = 0;
            entry.isAnniversary = 1;
            TakeDate(shown, *card.anniversary, true, entry, changes);
        }
    }

private:
    void TakeDate(const std::string& shown, const CardDate& date, bool anniversary, BdayEntry entry,
                  const NameChanges& changes)
    {
        if (!date.problem.empty()) {
            Skipped(shown, DateProblemText(anniversary, date));
            ++m_report.notImported;
            return;
        }
        if (date.hasYear) {
            entry.date = DateFields{date.year, date.month, date.day, 0, 0, 0, 0};
            entry.stamp.SetFromFields(entry.date);
        } else {
            SetYearlessDate(entry, date.month, date.day);
        }
        const std::string stored = Cp1252ToUtf8(
            Join(std::string(FieldText(entry.firstName)), std::string(FieldText(entry.lastName))));
        const std::string event = EventText(anniversary, date);
        const int duplicate = FindDuplicate(m_book, entry);
        int16_t slot = 0;
        if (duplicate >= 0) {
            Skipped(shown, Catalogue::TrUtf8("%1 is already in slot %2",
                                             {event, std::to_string(duplicate)}) +
                               StoredNote(stored, changes) + m_charsetNote);
            ++m_report.alreadyHeld;
        } else if (m_book.FindFreeSlot(slot) == 0) {
            Skipped(shown, Catalogue::TrUtf8("%1: the book is full", {event}));
            ++m_report.notImported;
            ++m_report.noRoom;
        } else {
            m_book.StoreEntry(slot, entry);
            ++m_report.added;
            m_report.lines.push_back(
                {true, slot, shown, event + StoredNote(stored, changes) + m_charsetNote});
        }
    }

    // The lines name each person as the card writes them; what the book holds instead, when
    // the name had to change, follows the event.
    static std::string StoredNote(const std::string& stored, const NameChanges& changes)
    {
        if (!changes.transliterated && !changes.cut) {
            return "";
        }
        if (!changes.cut) {
            return " " + Catalogue::TrUtf8("(stored as %1)", {stored});
        }
        return " " + (changes.transliterated
                          ? Catalogue::TrUtf8("(stored as %1, in Latin letters and cut to 19 "
                                              "characters)",
                                              {stored})
                          : Catalogue::TrUtf8("(stored as %1, cut to 19 characters)", {stored}));
    }

    void Skipped(const std::string& shown, const std::string& reason)
    {
        m_report.lines.push_back({false, -1, shown, reason});
    }

    BdayDoc& m_book;
    VcardImportReport& m_report;
    std::string m_charsetNote; // of the card being taken
};

} // namespace

VcardImportVerdict VcardImportReport::Verdict() const
{
    if (notImported == 0) {
        return VcardImportVerdict::AllTaken;
    }
    if (added == 0 && noRoom == 0 && alreadyHeld > 0) {
        return VcardImportVerdict::AlreadyHeld;
    }
    return startedFull && notImported == noRoom ? VcardImportVerdict::NoRoom
                                                : VcardImportVerdict::Partly;
}

VcardImportReport ImportVcards(const std::vector<Vcard>& cards, BdayDoc& book)
{
    VcardImportReport report;
    int16_t freeSlot = 0;
    report.startedFull = book.FindFreeSlot(freeSlot) == 0;
    Importer importer(book, report);
    for (const Vcard& card : cards) {
        importer.Take(card);
    }
    return report;
}

bool ImportVcardBytes(std::string_view bytes, BdayDoc& book, VcardImportReport& report,
                      std::string& error)
{
    std::vector<Vcard> cards;
    if (!ReadVcards(bytes, cards, error)) {
        return false;
    }
    report = ImportVcards(cards, book);
    return true;
}
