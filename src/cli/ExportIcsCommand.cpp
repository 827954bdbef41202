#include "cli/ExportIcsCommand.h"

#include "book/BdayDoc.h"
#include "book/SafeFile.h"
#include "calendar/Clock.h"
#include "cli/CliBook.h"
#include "cli/CliOptions.h"
#include "cli/IcsExport.h"
#include "cli/IcsExportWriter.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

struct ExportArguments
{
    const char* book = nullptr;
    const char* output = nullptr; // nullptr: stdout
};

bool TakeExportArguments(int argc, char* const argv[], ExportArguments& out)
{
    const char* command = argv[0];
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (!optionsEnded && std::strcmp(argument, "--") == 0) {
            optionsEnded = true;
        } else if (!optionsEnded && std::strcmp(argument, "-o") == 0) {
            if (i + 1 == argc) {
                ReportUsageError("%s: option '-o' needs a file name", command);
                return false;
            }
            out.output = argv[++i];
        } else if (!optionsEnded && argument[0] == '-' && argument[1] != '\0') {
            ReportUsageError("%s: unknown option '%s'", command, argument);
            return false;
        } else if (out.book == nullptr) {
            out.book = argument;
        } else {
            ReportUsageError("%s: unexpected argument '%s'", command, argument);
            return false;
        }
    }
    if (out.book == nullptr) {
        ReportUsageError("%s: missing BOOK", command);
        return false;
    }
    return true;
}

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
        error.folder.empty() ? error.reason
                             : "cannot create a file in " + error.folder + ": " + error.reason;
    std::fprintf(stderr, "%s: %s: %s\n", kProgramName, path, reason.c_str());
    return false;
}

} // namespace

int RunExportIcsCommand(int argc, char* const argv[])
{
    ExportArguments arguments;
    if (!TakeExportArguments(argc, argv, arguments)) {
        return kExitUsage;
    }
    BdayDoc book;
    if (!LoadBookOrReport(arguments.book, book)) {
        return kExitFailed;
    }
    if (arguments.output != nullptr && IsSameFile(arguments.book, arguments.output)) {
        std::fprintf(stderr, "%s: %s: is the book itself; not overwritten\n", kProgramName,
                     arguments.output);
        return kExitFailed;
    }
    const IcsPlan plan = PlanIcsEvents(book);
    std::string text;
    std::string error;
    if (!BuildIcsCalendar(plan.events, Clock::Current().UtcSeconds(), text, error)) {
        std::fprintf(stderr, "%s: %s\n", kProgramName, error.c_str());
        return kExitFailed;
    }
    if (arguments.output == nullptr) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        if (!FinishOutput()) {
            return kExitFailed;
        }
    } else if (!WriteCalendarFile(arguments.output, text)) {
        return kExitFailed;
    }
    for (const int16_t slot : plan.undatedSlots) {
        std::fprintf(stderr, "%s: slot %d left out: its month and day make no date\n", kProgramName,
                     slot);
    }
    return kExitOk;
}
