#include "cli/ImportVcardCommand.h"

#include "book/BdayDoc.h"
#include "book/Cp1252.h"
#include "book/EntryKind.h"
#include "cli/CliBook.h"
#include "cli/CliOptions.h"
#include "exchange/VcardReader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The book holds what could be imported, but some dates could not be.
constexpr int kExitPartly = 3;

// Address books with photos run to tens of megabytes; past this it is not one.
constexpr size_t kLargestCardFile = size_t{256} << 20;

constexpr const char* kYearUnknownNote = "Year unknown";

bool ReadCardFile(const char* path, std::string& bytes, std::string& error)
{
    // O_NONBLOCK keeps a FIFO from holding the open; fstat turns away all but plain files.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info = {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "Is a directory" : "Not a regular file";
        close(fd);
        return false;
    }
    if (static_cast<size_t>(info.st_size) > kLargestCardFile) {
        error = "too large for a vCard file";
        close(fd);
        return false;
    }
    std::string content;
    char buffer[65'536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = std::strerror(errno);
            close(fd);
            return false;
        }
        if (n == 0 || content.size() > kLargestCardFile) {
            break;
        }
        content.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    bytes = std::move(content);
    return true;
}

// UTF-8 for a line of output, with control characters shown as '?', C1 controls included.
std::string Printable(std::string_view utf8)
{
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const bool c1 = c == 0xC2 && i + 1 < utf8.size() &&
                        static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(utf8[i + 1]) <= 0x9F;
        if (c < 0x20 || c == 0x7F || c1) {
            out += '?';
            i += c1 ? 1 : 0;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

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

// A name as the entry editor stores it: Windows-1252 on one line, at most 19 characters.
// False when the code page lacks one of its characters.
bool StoreName(const std::string& utf8, char (&field)[kNameSize], bool& cut)
{
    std::string text;
    if (!Utf8ToCp1252(utf8, text)) {
        return false;
    }
    std::replace_if(text.begin(), text.end(), IsCp1252Control, ' ');
    if (text.size() >= kNameSize) {
        text = TrimRight(text.substr(0, kNameSize - 1));
        cut = true;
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
    std::snprintf(text, sizeof text, "--%02d-%02d (year unknown)", date.month, date.day);
    return text;
}

bool IsSameEntry(const BdayEntry& a, const BdayEntry& b)
{
    return FieldText(a.firstName) == FieldText(b.firstName) &&
           FieldText(a.lastName) == FieldText(b.lastName) && a.date.year == b.date.year &&
           a.date.month == b.date.month && a.date.day == b.date.day && KindOf(a) == KindOf(b);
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
    explicit Importer(BdayDoc& book) : m_book(book) {}

    void Take(const Vcard& card)
    {
        const int dates = (card.birthday ? 1 : 0) + (card.anniversary ? 1 : 0);
        std::string first;
        std::string last;
        NamesOf(card, first, last);
        const std::string shown =
            Join(first, last).empty() ? "card " + std::to_string(card.number) : Join(first, last);
        if (!card.problem.empty() || dates == 0) {
            Skipped(shown, card.problem.empty() ? "no birthday or anniversary" : card.problem);
            m_notImported += card.problem.empty() ? 0 : dates;
            return;
        }
        BdayEntry entry;
        bool cut = false;
        if (first.empty() && last.empty()) {
            Skipped(shown, "the card gives no name");
            m_notImported += dates;
            return;
        }
        if (!StoreName(first, entry.firstName, cut) || !StoreName(last, entry.lastName, cut)) {
            Skipped(shown, "the name has a character Windows-1252 cannot hold");
            m_notImported += dates;
            return;
        }
        if (card.birthday) {
            entry.female = card.male ? 0 : 1;
            entry.male = card.male ? 1 : 0;
            TakeDate(shown, *card.birthday, "birthday", entry, cut);
        }
        if (card.anniversary) {
            entry.female = 1;
            entry.male = 0;
            entry.isCurrent = 0;
            entry.isAnniversary = 1;
            TakeDate(shown, *card.anniversary, "anniversary", entry, cut);
        }
    }

    int Added() const { return m_added; }
    int NotImported() const { return m_notImported; }
    int FoundNoRoom() const { return m_noRoom; }

private:
    void TakeDate(const std::string& shown, const CardDate& date, const char* what, BdayEntry entry,
                  bool cut)
    {
        if (!date.problem.empty()) {
            Skipped(shown, std::string(what) + " \"" + date.text + "\" " + date.problem);
            ++m_notImported;
            return;
        }
        entry.date = DateFields{date.year, date.month, date.day, 0, 0, 0, 0};
        entry.stamp.SetFromFields(entry.date);
        SetFieldText(entry.notes, date.hasYear ? "" : kYearUnknownNote);
        const std::string stored = Cp1252ToUtf8(
            Join(std::string(FieldText(entry.firstName)), std::string(FieldText(entry.lastName))));
        const std::string event = std::string(what) + " " + DateText(date);
        const int duplicate = FindDuplicate(m_book, entry);
        int16_t slot = 0;
        if (duplicate >= 0) {
            Skipped(stored, event + " is already in slot " + std::to_string(duplicate));
        } else if (m_book.FindFreeSlot(slot) == 0) {
            Skipped(stored, event + ": the book is full");
            ++m_notImported;
            ++m_noRoom;
        } else {
            m_book.StoreEntry(slot, entry);
            ++m_added;
            Print("added", std::to_string(slot), stored,
                  cut ? event + " (name cut to 19 characters)" : event);
        }
    }

    void Skipped(const std::string& shown, const std::string& reason)
    {
        Print("skipped", "-", shown, reason);
    }

    static void Print(const char* outcome, const std::string& slot, const std::string& name,
                      const std::string& what)
    {
        std::printf("%s\t%s\t%s\t%s\n", outcome, slot.c_str(), Printable(name).c_str(),
                    Printable(what).c_str());
    }

    BdayDoc& m_book;
    int m_added = 0;
    int m_notImported = 0;
    int m_noRoom = 0;
};

bool Exists(const char* path)
{
    struct stat info = {};
    return stat(path, &info) == 0 || errno != ENOENT;
}

} // namespace

int RunImportVcardCommand(int argc, char* const argv[])
{
    static constexpr const char* kNames[] = {"BOOK", "FILE"};
    const char* operands[2] = {};
    if (!TakeOperands(argc, argv, kNames, 2, operands)) {
        return kExitUsage;
    }
    const char* bookPath = operands[0];
    const char* cardPath = operands[1];

    std::string bytes;
    std::string error;
    std::vector<Vcard> cards;
    if (!ReadCardFile(cardPath, bytes, error) || !ReadVcards(bytes, cards, error)) {
        std::fprintf(stderr, "%s: %s: %s\n", kProgramName, cardPath, error.c_str());
        return kExitFailed;
    }
    // A book that does not exist yet is made; one that exists must be read whole first.
    BdayDoc book;
    const bool newBook = !Exists(bookPath);
    if (!newBook && !LoadBookOrReport(bookPath, book)) {
        return kExitFailed;
    }
    int16_t freeSlot = 0;
    const bool hadRoom = book.FindFreeSlot(freeSlot) != 0;

    Importer importer(book);
    for (const Vcard& card : cards) {
        importer.Take(card);
    }
    if (!FinishOutput()) {
        return kExitFailed;
    }
    if (importer.Added() > 0) {
        if (book.Save(bookPath) == 0) {
            std::fprintf(stderr, "%s: %s: cannot save the book; the file is as it was\n",
                         kProgramName, bookPath);
            return kExitFailed;
        }
        if (newBook) {
            std::fprintf(stderr, "%s: %s: a new book was made\n", kProgramName, bookPath);
        }
    }
    if (importer.NotImported() == 0) {
        return kExitOk;
    }
    if (!hadRoom && importer.NotImported() == importer.FoundNoRoom()) {
        std::fprintf(stderr, "%s: %s: no free slot, all %d are used; nothing imported\n",
                     kProgramName, bookPath, kSlotCount);
        return kExitFailed;
    }
    const std::string added = importer.Added() > 0 ? "the book was saved with the " +
                                                         std::to_string(importer.Added()) + " added"
                                                   : "the book is unchanged";
    std::fprintf(stderr, "%s: %s: %d %s not imported (see above); %s\n", kProgramName, bookPath,
                 importer.NotImported(), importer.NotImported() == 1 ? "date was" : "dates were",
                 added.c_str());
    return kExitPartly;
}
