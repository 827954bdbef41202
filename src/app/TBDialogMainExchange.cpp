// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TBDialogMain.h"

#include "app/DocumentName.h"
#include "book/SafeFile.h"
#include "calendar/Clock.h"
#include "dialogs/MessageStyles.h"
#include "dialogs/TBDialogImport.h"
#include "exchange/IcsExport.h"
#include "exchange/IcsExportWriter.h"
#include "exchange/VcardFile.h"
#include "exchange/VcardImport.h"
#include "framework/TOpenSaveDialog.h"
#include "framework/WinTypes.h"
#include "text/Catalogue.h"
#include "text/Cp1252.h"

#include <string>
#include <vector>

namespace {

constexpr int kNoticeTicks = 3;

// A text of a card, as a list line may show it: Windows-1252, no control characters.
std::string Shown(const std::string& utf8)
{
    return MaskControls(Utf8ToCp1252Shown(utf8));
}

// A text of a card as a UTF-8 list line shows it: every control character, C0, DEL or C1, a '?',
// and so every byte of a value that is not UTF-8 at all.
std::string ShownUtf8(const std::string& utf8)
{
    if (!IsUtf8(utf8)) {
        return Cp1252ToUtf8(Shown(utf8));
    }
    std::string shown;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const bool c1 =
            byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F || c1) {
            shown += '?';
            i += c1 ? 1 : 0;
        } else {
            shown += utf8[i];
        }
    }
    return shown;
}

// UTF-8, so that each person is named as the card writes the name, in any script.
std::vector<std::string> ReportLines(const VcardImportReport& report)
{
    std::vector<std::string> lines;
    for (const VcardImportLine& line : report.lines) {
        const std::string name = ShownUtf8(line.name);
        const std::string what = ShownUtf8(line.what);
        lines.push_back(line.added ? Catalogue::TrUtf8("added to slot %1: %2, %3",
                                                       {std::to_string(line.slot), name, what})
                                   : Catalogue::TrUtf8("skipped: %1, %2", {name, what}));
    }
    return lines;
}

std::string ReportSummary(const VcardImportReport& report)
{
    const size_t skipped = report.lines.size() - static_cast<size_t>(report.added);
    if (report.Verdict() == VcardImportVerdict::NoRoom) {
        return Catalogue::TrWith("The book is full: all %1 slots are used, nothing was added.",
                                 {std::to_string(kSlotCount)});
    }
    if (report.added == 0) {
        return Catalogue::TrPlural("Nothing was added; %n skipped.",
                                   "Nothing was added; %n skipped.", static_cast<long>(skipped));
    }
    return Catalogue::TrWith("%1 added, %2 skipped. Save writes them to the book's file.",
                             {std::to_string(report.added), std::to_string(skipped)});
}

} // namespace

void TBDialogMain::CmFileImport()
{
    const std::string filter = std::string(Catalogue::Mark("vCard Files (*.VCF)")) + " | *.vcf|";
    TOpenSaveDialog::TData data{OFN_HIDEREADONLY, filter.c_str(), "vcf"};
    data.Title = Catalogue::Mark("Import Contacts");
    data.InitialDir = DocumentFolder(openBook.Name());
    if (TFileOpenDialog(this, data).Execute() != IDOK) {
        return;
    }
    CatchUpWithDocument();
    std::string bytes;
    std::string error;
    VcardImportReport report;
    if (!ReadVcardFile(data.FileName, bytes, error) ||
        !ImportVcardBytes(bytes, Book(), report, error)) {
        const std::string message =
            Catalogue::TrWith("Unable to import contacts from\n%1\n%2",
                              {Utf8ToCp1252Shown(data.FileName), Shown(error)});
        MessageBox(message.c_str(), kErrorCaption, kErrorStyle);
        return;
    }
    if (report.added > 0) {
        FillEntryList();
    }
    TBDialogImport(this, ReportSummary(report), ReportLines(report)).Execute();
}

void TBDialogMain::CmFileExport()
{
    const std::string filter =
        std::string(Catalogue::Mark("iCalendar Files (*.ICS)")) + " | *.ics|";
    TOpenSaveDialog::TData data{OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.c_str(), "ics"};
    data.Title = Catalogue::Mark("Export Calendar");
    data.InitialDir = DocumentFolder(openBook.Name());
    if (TFileSaveDialog(this, data).Execute() != IDOK) {
        return;
    }
    const std::string shownName = Utf8ToCp1252Shown(data.FileName);
    if (openBook.IsDocument(data.FileName)) {
        const std::string message =
            Catalogue::TrWith("The file\n%1\nis the book itself; not overwritten.", {shownName});
        MessageBox(message.c_str(), kErrorCaption, kErrorStyle);
        return;
    }
    // A published book's file keeps the UIDs its calendar has, as the companion's export does.
    BookAccount account;
    std::string ignored;
    if (!FileName().empty()) {
        bookAccounts->Settings().Read(FileName(), account, ignored);
    }
    const IcsPlan plan = PlanIcsEvents(Book(), account.bookId);
    std::string text;
    std::string error;
    SafeFileError failure;
    if (!BuildIcsCalendar(plan.events, Clock::Current().UtcSeconds(), text, error)) {
        const std::string message =
            Catalogue::TrWith("Unable to make the calendar\n%1", {Shown(error)});
        MessageBox(message.c_str(), kErrorCaption, kErrorStyle);
        return;
    }
    if (!ReplaceFileSafely(data.FileName, text, failure)) {
        const std::string message =
            failure.replaced
                ? Catalogue::TrWith("The calendar was saved as\n%1\nbut the system could not "
                                    "confirm that it is on disk.",
                                    {shownName})
                : Catalogue::TrWith("Unable to save file\n%1\n%2",
                                    {shownName, Shown(failure.reason)});
        MessageBox(message.c_str(), kErrorCaption, kErrorStyle);
        return;
    }
    const std::string notice =
        Catalogue::TrPlural("Calendar written: %n events.", "Calendar written: %n event.",
                            static_cast<long>(plan.events.size()));
    checkerHost->ShowNotice(notice.c_str(), kNoticeTicks);
    if (!plan.undatedSlots.empty()) {
        std::string message =
            Catalogue::Tr("Left out of the calendar, as their month and day make no date:");
        for (const int16_t slot : plan.undatedSlots) {
            message += '\n' + Catalogue::TrWith("slot %1", {std::to_string(slot)});
        }
        MessageBox(message.c_str(), Catalogue::Mark("Datelark - Information"), kErrorStyle);
    }
}
