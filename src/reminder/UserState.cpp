// SPDX-License-Identifier: GPL-3.0-or-later
#include "reminder/UserState.h"

#include "book/SafeFile.h"
#include "reminder/UserFolders.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Finds, takes over and reads the file that records the day of the last check.
// PrepareUserLastCheckFile makes the state folder before TakeOverOldLastCheck writes into it,
// while FindLastCheckFile only looks and makes nothing. ReadLastCheckDay passes the first line to
// LastCheckDayOfLine, which holds the number within int32_t.
constexpr int kLastCheckLineLength = 31;
constexpr mode_t kStateFolderMode = 0700;

bool Exists(const std::string& path)
{
    // lstat does not follow links, so a link whose target is gone still counts as present.
    struct stat info = {};
    return lstat(path.c_str(), &info) == 0;
}

void TakeOverOldLastCheck(const std::string& old, const std::string& current, int32_t today)
{
    int32_t day = 0;
    if (Exists(current) || !ReadLastCheckDay(old, day)) {
        return;
    }
    char line[kLastCheckLineLength + 1];
    const int length = std::snprintf(line, sizeof line, "%ld\n", long{day > today ? 0 : day});
    SafeFileError error;
    // The old file goes only once the new one is written; a failed write leaves its day to be
    // taken over another time.
    if (ReplaceFileSafely(current, std::string_view(line, static_cast<size_t>(length)), error,
                          0600)) {
        unlink(old.c_str());
    }
}

} // namespace

std::string UserStateFolder()
{
    const std::string state = BaseDirectory("XDG_STATE_HOME", ".local/state");
    return state.empty() ? state : state + "/datelark";
}

std::string PrepareUserLastCheckFile(int32_t today, std::string& reason)
{
    const std::string folder = UserStateFolder();
    if (folder.empty()) {
        reason = "no home folder is known (HOME is not set)";
        return {};
    }
    if (!MakePrivateFolders(folder, reason)) {
        return {};
    }
    const std::string file = folder + "/" + kLastCheckFileName;
    TakeOverOldLastCheck(HomeFolder() + "/" + kLastCheckFileName, file, today);
    return file;
}

std::string FindLastCheckFile()
{
    if (Exists(kLastCheckFileName)) {
        return kLastCheckFileName;
    }
    const std::string folder = UserStateFolder();
    const std::string own = folder + "/" + kLastCheckFileName;
    // With no home known, own would be "/timer.txt", which the test on folder rules out.
    return !folder.empty() && Exists(own) ? own : "";
}

int32_t LastCheckDayOfLine(const char* text)
{
    while (std::isspace(static_cast<unsigned char>(*text)) != 0) {
        ++text;
    }
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') {
        ++text;
    }
    // One past INT32_MAX, so that -2147483648 still fits before the sign is applied. Capping after
    // each digit keeps value * 10 far inside int64_t, however long the number is.
    constexpr int64_t kLimit = int64_t{INT32_MAX} + 1;
    int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        if (value > kLimit) {
            value = kLimit;
        }
    }
    if (negative) {
        return static_cast<int32_t>(-value); // [INT32_MIN, 0]
    }
    return static_cast<int32_t>(value > INT32_MAX ? INT32_MAX : value);
}

bool ReadLastCheckDay(const std::string& path, int32_t& day)
{
    // O_NONBLOCK keeps a FIFO from waiting for its other end; fstat turns away all but plain
    // files.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info = {};
    // Once fdopen succeeds, fclose closes fd as well; until then fd has to be closed by hand.
    std::FILE* file = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? fdopen(fd, "r") : nullptr;
    if (file == nullptr) {
        close(fd);
        return false;
    }
    char line[kLastCheckLineLength + 1];
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    // Without a line, day keeps the caller's value.
    if (read) {
        day = LastCheckDayOfLine(line);
    }
    return read;
}
