// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ExportIcsCommand.h"

#include "book/BdayDoc.h"
#include "book/SafeFile.h"
#include "calendar/Clock.h"
#include "cli/CliBook.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/CliOutput.h"
#include "exchange/AccountSettings.h"
#include "exchange/IcsExport.h"
#include "exchange/IcsExportWriter.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace {

bool IsSameFile(const char* a, const char* b)
{
    struct stat first = {};
    struct stat second = {};
    return stat(a, &first) == 0 && stat(b, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// Says on stderr why the file could not be written.
bool WriteCalendarFile(const char* path, const std::string& text)
{
    SafeFileError error;
    if (ReplaceFileSafely(path, text, error)) {
        return true;
    }
    const std::string reason =
        error.replaced
            ? "written, but the system could not confirm that it is on disk (" + error.reason + ")"
        : error.folder.empty() ? error.reason
                               : "cannot create a file in " + error.folder + ": " + error.reason;
    std::fprintf(stderr, "%s: %s: %s\n", kProgramName, path, reason.c_str());
    return false;
}

} // namespace

int RunExportIcsCommand(int argc, char* const argv[])
{
    static constexpr const char* kNames[] = {"BOOK"};
    const char* path = nullptr;
    GivenOptions given;
    if (!TakeArguments(argc, argv, OptionsOf(argv[0]), kNames, &path, given)) {
        return kExitUsage;
    }
    const char* output = given.Value("-o"); // nullptr: stdout
    BdayDoc book;
    if (!LoadBookOrReport(path, book)) {
        return kExitFailed;
    }
    if (output != nullptr && IsSameFile(path, output)) {
        std::fprintf(stderr, "%s: %s: is the book itself; not overwritten\n", kProgramName, output);
        return kExitFailed;
    }
    // A book already published keeps its events' UIDs in the file, so that the file and the
    // calendar never hold one event twice; exporting never makes an id.
    BookAccount account;
    std::string ignored;
    AccountSettings::ForUser().Read(path, account, ignored);
    const IcsPlan plan = PlanIcsEvents(book, account.bookId);
    std::string text;
    std::string error;
    if (!BuildIcsCalendar(plan.events, Clock::Current().UtcSeconds(), text, error)) {
        std::fprintf(stderr, "%s: %s\n", kProgramName, error.c_str());
        return kExitFailed;
    }
    if (output == nullptr) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        if (!FinishOutput()) {
            return kExitFailed;
        }
    } else if (!WriteCalendarFile(output, text)) {
        return kExitFailed;
    }
    for (const int16_t slot : plan.undatedSlots) {
        std::fprintf(stderr, "%s: slot %d left out: its month and day make no date\n", kProgramName,
                     slot);
    }
    return kExitOk;
}
