// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ImportVcardCommand.h"

#include "book/BdayDoc.h"
#include "cli/CliBook.h"
#include "cli/CliOptions.h"
#include "cli/CliOutput.h"
#include "exchange/VcardFile.h"
#include "exchange/VcardImport.h"
#include "exchange/VcardReader.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace {

// The book holds what could be imported, but some dates could not be.
constexpr int kExitPartly = 3;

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

void PrintLine(const VcardImportLine& line)
{
    std::printf("%s\t%s\t%s\t%s\n", line.added ? "added" : "skipped",
                line.added ? std::to_string(line.slot).c_str() : "-", Printable(line.name).c_str(),
                Printable(line.what).c_str());
}

bool Exists(const char* path)
{
    struct stat info = {};
    return stat(path, &info) == 0 || errno != ENOENT;
}

// What became of the book: after a failed sync of its folder the file is the new book, which a
// crash may still take back; after any other failure it is the old one.
void ReportSaveFailure(const char* bookPath, const SafeFileError& error)
{
    const std::string reason =
        error.folder.empty() ? error.reason
                             : "cannot create a file in " + error.folder + ": " + error.reason;
    if (error.replaced) {
        std::fprintf(stderr,
                     "%s: %s: the book was saved, but the system could not confirm that it is on "
                     "disk (%s)\n",
                     kProgramName, bookPath, reason.c_str());
    } else {
        std::fprintf(stderr, "%s: %s: cannot save the book (%s); the file is as it was\n",
                     kProgramName, bookPath, reason.c_str());
    }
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
    if (!ReadVcardFile(cardPath, bytes, error) || !ReadVcards(bytes, cards, error)) {
        std::fprintf(stderr, "%s: %s: %s\n", kProgramName, cardPath, error.c_str());
        return kExitFailed;
    }
    return ImportCardsAndReport(bookPath, cards);
}

int ImportCardsAndReport(const char* bookPath, const std::vector<Vcard>& cards)
{
    BookLock lock;
    if (!HoldBookForWriting(bookPath, lock)) {
        return kExitFailed;
    }
    // A book that does not exist yet is made; one that exists must be read whole first.
    BdayDoc book;
    const bool newBook = !Exists(bookPath);
    if (!newBook && !LoadBookOrReport(bookPath, book)) {
        return kExitFailed;
    }
    const VcardImportReport report = ImportVcards(cards, book);
    // The lines say what the book holds, so they wait for the save: after one that failed
    // the book is as it was, and an "added" would be untrue.
    const bool saved = report.added == 0 || book.Save(bookPath) != 0;
    const SafeFileError failure = saved ? SafeFileError{} : book.LastSaveError();
    if (saved || failure.replaced) {
        for (const VcardImportLine& line : report.lines) {
            PrintLine(line);
        }
        if (!FinishOutput()) {
            return kExitFailed;
        }
    }
    if (!saved) {
        ReportSaveFailure(bookPath, failure);
        return kExitFailed;
    }
    if (report.added > 0 && newBook) {
        std::fprintf(stderr, "%s: %s: a new book was made\n", kProgramName, bookPath);
    }
    switch (report.Verdict()) {
    case VcardImportVerdict::AllTaken:
    case VcardImportVerdict::AlreadyHeld:
        // A scheduled run over the same export must not fail for ever for a card it cannot
        // take; its lines still say which.
        return kExitOk;
    case VcardImportVerdict::NoRoom:
        std::fprintf(stderr, "%s: %s: no free slot, all %d are used; nothing imported\n",
                     kProgramName, bookPath, kSlotCount);
        return kExitFailed;
    case VcardImportVerdict::Partly:
        break;
    }
    const std::string added =
        report.added > 0 ? "the book was saved with the " + std::to_string(report.added) + " added"
                         : "the book is unchanged";
    std::fprintf(stderr, "%s: %s: %d %s not imported (see above); %s\n", kProgramName, bookPath,
                 report.notImported, report.notImported == 1 ? "date was" : "dates were",
                 added.c_str());
    return kExitPartly;
}
