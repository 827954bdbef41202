// SPDX-License-Identifier: GPL-3.0-or-later
#include "reminder/AutostartEntry.h"

#include "book/SafeFile.h"
#include "reminder/UserFolders.h"
#include "text/Catalogue.h"
#include "text/Cp1252.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kEntryName = "datelark.desktop";
constexpr mode_t kEntryMode = 0644; // a new entry's permission bits, whatever the umask
// Tells the program that the desktop started it, so that it keeps the user's own last check.
constexpr const char* kDesktopFlag = "--from-desktop";

// Desktop entries are UTF-8 text, one key to a line: a name that is not, or that holds a
// control character, cannot be written into one.
bool IsWritableInEntryText(std::string_view text)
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

std::string ExecLine(const std::string& program, const std::string& book)
{
    return QuoteExecArgument(program) + " " + kDesktopFlag + " " + QuoteExecArgument(book);
}

std::string EntryText(const std::string& program, const std::string& book,
                      const std::string& directory)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Datelark\n"
           "Comment=Daily reminder of the birthdays and anniversaries in a book\n"
           "Exec=" +
           ExecLine(program, book) +
           "\n"
           "Path=" +
           EscapeValue(directory) +
           "\n"
           "Icon=org.datelark.Datelark\n"
           "Terminal=false\n";
}

std::string AutostartFolder()
{
    const std::string config = BaseDirectory("XDG_CONFIG_HOME", ".config");
    return config.empty() ? config : config + "/autostart";
}

} // namespace

std::string AutostartEntryPath()
{
    const std::string folder = AutostartFolder();
    return folder.empty() ? folder : folder + "/" + kEntryName;
}

bool IsWritableInEntry(std::string_view text)
{
    return IsWritableInEntryText(text);
}

bool WriteAutostartEntry(const std::string& program, const std::string& book, std::string& entry,
                         std::string& error)
{
    entry = AutostartEntryPath();
    if (entry.empty()) {
        error = Catalogue::TrUtf8("no home folder is known (HOME is not set)");
        return false;
    }
    const size_t cut = book.rfind('/');
    const std::string directory = cut == 0 ? "/" : book.substr(0, cut);
    // A session that logs in while this runs finds the old entry or the new one, never half.
    SafeFileError failure;
    if (!MakePrivateFolders(AutostartFolder(), error)) {
        return false;
    }
    if (!ReplaceFileSafely(entry, EntryText(program, book, directory), failure, kEntryMode)) {
        error = (failure.folder.empty() ? entry : failure.folder) + ": " + failure.reason;
        return false;
    }
    return true;
}

AutostartRemoval RemoveAutostartEntry(std::string& entry, std::string& error)
{
    entry = AutostartEntryPath();
    if (entry.empty()) {
        return AutostartRemoval::NoEntry;
    }
    if (unlink(entry.c_str()) == 0) {
        return AutostartRemoval::Removed;
    }
    if (errno == ENOENT) {
        return AutostartRemoval::NoEntry;
    }
    error = entry + ": " + std::strerror(errno);
    return AutostartRemoval::Failed;
}

bool AutostartStartsBook(const std::string& book)
{
    const std::string entry = AutostartEntryPath();
    if (entry.empty() || !IsWritableInEntryText(book)) {
        return false;
    }
    std::ifstream file(entry);
    const std::string argument = " " + QuoteExecArgument(book);
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("Exec=", 0) == 0) {
            return line.size() >= argument.size() &&
                   line.compare(line.size() - argument.size(), argument.size(), argument) == 0;
        }
    }
    return false;
}
