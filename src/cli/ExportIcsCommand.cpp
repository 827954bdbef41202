#include "cli/ExportIcsCommand.h"

#include "book/BdayDoc.h"
#include "calendar/Clock.h"
#include "cli/CliBook.h"
#include "cli/CliOptions.h"
#include "cli/IcsExport.h"
#include "cli/IcsExportWriter.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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

std::string DirectoryOf(const std::string& path)
{
    const size_t cut = path.rfind('/');
    if (cut == std::string::npos) {
        return ".";
    }
    return cut == 0 ? "/" : path.substr(0, cut);
}

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

mode_t NewFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The file a write to path replaces: a link stays a link, to the file it names.
bool TargetOf(const std::string& path, std::string& target, std::string& error)
{
    struct stat info = {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        target = path;
        return true;
    }
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    target = resolved;
    return true;
}

// Fills a temporary beside the target and renames it over the target, so that the target is
// never seen half written and a failure leaves nothing behind.
bool ReplaceWithText(const std::string& path, const std::string& text, std::string& error)
{
    std::string target;
    if (!TargetOf(path, target, error)) {
        return false;
    }
    mode_t mode = NewFileMode();
    struct stat old = {};
    if (stat(target.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) {
            error = "Is a directory";
            return false;
        }
        if (!S_ISREG(old.st_mode)) {
            error = "Not a regular file";
            return false;
        }
        mode = old.st_mode & 07777;
    }
    const std::string directory = DirectoryOf(target);
    std::string temp = directory + "/.datelark-ics-XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "cannot create a file in " + directory + ": " + std::strerror(errno);
        return false;
    }
    bool written = fchmod(fd, mode) == 0 && WriteAll(fd, text) && fsync(fd) == 0;
    const int writeError = errno;
    written = close(fd) == 0 && written;
    if (!written || rename(temp.c_str(), target.c_str()) != 0) {
        error = std::strerror(written ? errno : writeError);
        unlink(temp.c_str());
        return false;
    }
    const int dir = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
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
    } else if (!ReplaceWithText(arguments.output, text, error)) {
        std::fprintf(stderr, "%s: %s: %s\n", kProgramName, arguments.output, error.c_str());
        return kExitFailed;
    }
    for (const int16_t slot : plan.undatedSlots) {
        std::fprintf(stderr, "%s: slot %d left out: its month and day make no date\n", kProgramName,
                     slot);
    }
    return kExitOk;
}
