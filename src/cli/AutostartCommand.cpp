// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/AutostartCommand.h"

#include "book/BdayDoc.h"
#include "book/SafeFile.h"
#include "cli/CliBook.h"
#include "cli/CliOptions.h"
#include "cli/CliOutput.h"
#include "reminder/UserState.h"
#include "text/Cp1252.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kEntryName = "datelark.desktop";
constexpr mode_t kEntryMode = 0644; // a new entry's permission bits, whatever the umask
// Tells the program that the desktop started it, so that it keeps the user's own last check.
constexpr const char* kDesktopFlag = "--from-desktop";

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

// The user's configuration folder by the XDG base directory rules: a relative
// XDG_CONFIG_HOME is to be ignored like an empty one. Empty when no home is known either.
std::string ConfigHome()
{
    const char* configured = std::getenv("XDG_CONFIG_HOME");
    if (configured != nullptr && configured[0] == '/') {
        return configured;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        const passwd* user = getpwuid(getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] != '/') {
        return {};
    }
    return std::string(home) + "/.config";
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

// Desktop entries are UTF-8 text, one key to a line: a name that is not, or that holds a
// control character, cannot be written into one.
bool IsWritableInEntry(std::string_view text)
{
    return IsUtf8(text) && std::none_of(text.begin(), text.end(), [](char c) {
               return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
           });
}

// The general rule for string values: a backslash is written doubled, and a space that would
// begin or end the value is written \s, since readers may trim it.
std::string EscapeValue(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            out += "\\\\";
        } else if (c == ' ' && (i == 0 || i + 1 == text.size())) {
            out += "\\s";
        } else {
            out += c;
        }
    }
    return out;
}

// One argument of Exec, quoted whole so that no reserved character needs thought: inside the
// quotes ", `, $ and \ take a backslash, and every % is doubled so that none reads as a field
// code. The value escape comes on top, which is why a backslash ends up as four.
std::string QuoteExecArgument(std::string_view argument)
{
    std::string quoted = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += '\\';
        }
        quoted += c == '%' ? "%%" : std::string(1, c);
    }
    quoted += '"';
    return EscapeValue(quoted);
}

std::string EntryText(const std::string& program, const std::string& book,
                      const std::string& directory)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Datelark\n"
           "Comment=Daily reminder of the birthdays and anniversaries in a book\n"
           "Exec=" +
           QuoteExecArgument(program) + " " + kDesktopFlag + " " + QuoteExecArgument(book) +
           "\n"
           "Path=" +
           EscapeValue(directory) +
           "\n"
           "Icon=org.datelark.Datelark\n"
           "Terminal=false\n";
}

// The folder and those above it that are missing, each private to the user as the base
// directory rules ask.
bool MakeFolders(const std::string& path)
{
    for (size_t cut = path.find('/', 1);; cut = path.find('/', cut + 1)) {
        const std::string prefix = path.substr(0, cut);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            ReportFailure(prefix, errno);
            return false;
        }
        if (cut == std::string::npos) {
            return true;
        }
    }
}

// A session that logs in while this runs finds the old entry or the new one, never half of one.
bool ReplaceEntry(const std::string& path, const std::string& text)
{
    SafeFileError error;
    if (ReplaceFileSafely(path, text, error, kEntryMode)) {
        return true;
    }
    ReportFailure(error.folder.empty() ? path : error.folder, error.reason);
    return false;
}

std::string AutostartFolder()
{
    const std::string config = ConfigHome();
    return config.empty() ? config : config + "/autostart";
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
    const size_t cut = book.rfind('/');
    const std::string directory = cut == 0 ? "/" : book.substr(0, cut);
    const std::string program = ProgramPath();
    if (!WritableOrReport(book) || !WritableOrReport(program)) {
        return kExitFailed;
    }
    const std::string folder = AutostartFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "%s: autostart: no home folder is known (HOME is not set)\n",
                     kProgramName);
        return kExitFailed;
    }
    const std::string entry = folder + "/" + kEntryName;
    if (!MakeFolders(folder) || !ReplaceEntry(entry, EntryText(program, book, directory))) {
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
    const std::string folder = AutostartFolder();
    if (folder.empty()) {
        std::printf("No home folder is known, so there is no autostart entry to remove.\n");
        return FinishOutput() ? kExitOk : kExitFailed;
    }
    const std::string entry = folder + "/" + kEntryName;
    if (unlink(entry.c_str()) == 0) {
        std::printf("Removed %s: Datelark no longer starts at login.\n", entry.c_str());
    } else if (errno == ENOENT) {
        std::printf("There is no autostart entry %s: nothing to remove.\n", entry.c_str());
    } else {
        ReportFailure(entry, errno);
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
