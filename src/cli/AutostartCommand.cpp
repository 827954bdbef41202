// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/AutostartCommand.h"

#include "book/BdayDoc.h"
#include "cli/CliBook.h"
#include "cli/CliOptions.h"
#include "cli/CliOutput.h"
#include "reminder/AutostartEntry.h"
#include "reminder/UserState.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where an entry must name the program when no build of it sits beside this one.
constexpr const char* kInstalledProgram = DATELARK_INSTALLED_PROGRAM;

void ReportFailure(const std::string& what, const std::string& reason)
{
    std::fprintf(stderr, "%s: autostart: %s: %s\n", kProgramName, what.c_str(), reason.c_str());
}

void ReportFailure(const std::string& what, int error)
{
    ReportFailure(what, std::strerror(error));
}

// A datelark beside this datelark-cli is the one installed with it, wherever that was (a
// staging folder, ~/.local, /opt); otherwise the one where the build meant to install it.
std::string ProgramPath()
{
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length > 0) {
        std::string sibling(self, static_cast<size_t>(length));
        sibling.resize(sibling.rfind('/') + 1);
        sibling += "datelark";
        struct stat info = {};
        if (stat(sibling.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(sibling.c_str(), X_OK) == 0) {
            return sibling;
        }
    }
    return kInstalledProgram;
}

// The absolute name of a book that Datelark can open, links resolved; false, said on stderr,
// for one it cannot.
bool ResolveBook(const char* path, std::string& absolute)
{
    BdayDoc book;
    if (!LoadBookOrReport(path, book)) {
        return false;
    }
    char* resolved = realpath(path, nullptr);
    if (resolved == nullptr) {
        ReportFailure(path, errno);
        return false;
    }
    absolute = resolved;
    std::free(resolved);
    return true;
}

bool WritableOrReport(const std::string& name)
{
    if (IsWritableInEntry(name)) {
        return true;
    }
    std::fprintf(stderr,
                 "%s: autostart: %s: a name with control characters or bytes that are not UTF-8 "
                 "cannot be written into a desktop entry\n",
                 kProgramName, name.c_str());
    return false;
}

int TurnOn(const char* bookPath)
{
    std::string book;
    if (!ResolveBook(bookPath, book)) {
        return kExitFailed;
    }
    const std::string program = ProgramPath();
    if (!WritableOrReport(book) || !WritableOrReport(program)) {
        return kExitFailed;
    }
    std::string entry;
    std::string error;
    if (!WriteAutostartEntry(program, book, entry, error)) {
        std::fprintf(stderr, "%s: autostart: %s\n", kProgramName, error.c_str());
        return kExitFailed;
    }
    if (access(program.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "%s: autostart: note: %s is not installed yet\n", kProgramName,
                     program.c_str());
    }
    const std::string state = UserStateFolder();
    std::printf("Datelark starts at every login with %s, keeping its timer.txt in %s.\n"
                "Entry: %s\n",
                book.c_str(), state.c_str(), entry.c_str());
    return FinishOutput() ? kExitOk : kExitFailed;
}

int TurnOff()
{
    std::string entry;
    std::string error;
    switch (RemoveAutostartEntry(entry, error)) {
    case AutostartRemoval::Removed:
        std::printf("Removed %s: Datelark no longer starts at login.\n", entry.c_str());
        break;
    case AutostartRemoval::NoEntry:
        if (entry.empty()) {
            std::printf("No home folder is known, so there is no autostart entry to remove.\n");
        } else {
            std::printf("There is no autostart entry %s: nothing to remove.\n", entry.c_str());
        }
        break;
    case AutostartRemoval::Failed:
        std::fprintf(stderr, "%s: autostart: %s\n", kProgramName, error.c_str());
        return kExitFailed;
    }
    return FinishOutput() ? kExitOk : kExitFailed;
}

} // namespace

int RunAutostartCommand(int argc, char* const argv[])
{
    static constexpr const char* kNames[] = {"on or off", "BOOK"};
    const char* operands[2] = {};
    if (argc < 2) {
        ReportUsageError("%s: missing on or off", argv[0]);
        return kExitUsage;
    }
    const bool on = std::strcmp(argv[1], "on") == 0;
    if (!on && std::strcmp(argv[1], "off") != 0) {
        ReportUsageError("%s: expected on or off, not '%s'", argv[0], argv[1]);
        return kExitUsage;
    }
    if (!TakeOperands(argc, argv, kNames, on ? 2 : 1, operands)) {
        return kExitUsage;
    }
    return on ? TurnOn(operands[1]) : TurnOff();
}
