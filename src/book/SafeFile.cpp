// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/SafeFile.h"

#include "text/Catalogue.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The same limit the kernel puts on a chain of links.
constexpr int kMaxLinkDepth = 40;

// A temporary is a hidden file named after the one it replaces, this tag and six random
// characters, so that a later save of the same file can tell the ones a killed save left.
constexpr std::string_view kTemporaryTag = ".datelark-";
constexpr size_t kRandomLength = 6; // mkostemp's "XXXXXX"
constexpr long kLongestNameFallback = 255;

// A temporary this old that no live saver holds locked was left by a save that never ended.
constexpr time_t kStaleSeconds = 5 * 60;

std::string DirectoryOf(const std::string& path)
{
    const size_t cut = path.rfind('/');
    if (cut == std::string::npos) {
        return ".";
    }
    return cut == 0 ? "/" : path.substr(0, cut);
}

std::string NameOf(const std::string& path)
{
    const size_t cut = path.rfind('/');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// "." + name + tag, with the name cut, never inside a UTF-8 character, so that the temporary's
// name is no longer than the folder takes.
std::string TemporaryPrefix(const std::string& directory, const std::string& name)
{
    long longest = pathconf(directory.c_str(), _PC_NAME_MAX);
    if (longest <= 0) {
        longest = kLongestNameFallback;
    }
    const size_t fixed = 1 + kTemporaryTag.size() + kRandomLength;
    const size_t room =
        static_cast<size_t>(longest) > fixed ? static_cast<size_t>(longest) - fixed : 0;
    size_t kept = std::min(name.size(), room);
    while (kept > 0 && kept < name.size() &&
           (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80) {
        --kept;
    }
    return "." + name.substr(0, kept) + std::string(kTemporaryTag);
}

// Removes the temporary if it is a plain file old enough, no live saver holds it, and the name
// still leads to the file that was looked at.
void RemoveIfStale(int directoryFd, const char* name, time_t now)
{
    const int fd = openat(directoryFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat opened = {};
    struct stat named = {};
    if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
        now - opened.st_mtime >= kStaleSeconds && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        fstatat(directoryFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
        unlinkat(directoryFd, name, 0);
    }
    close(fd);
}

// Each save that a crash or a kill cut short left its temporary behind; the next save of the
// same file takes them away. Nothing here can make the save fail.
void RemoveStaleTemporaries(const std::string& directory, const std::string& prefix)
{
    DIR* folder = opendir(directory.c_str());
    if (folder == nullptr) {
        return;
    }
    const time_t now = std::time(nullptr);
    while (const dirent* item = readdir(folder)) {
        const std::string_view name(item->d_name);
        if (name.size() == prefix.size() + kRandomLength &&
            name.substr(0, prefix.size()) == prefix) {
            RemoveIfStale(dirfd(folder), item->d_name, now);
        }
    }
    closedir(folder);
}

// The file the replacement is written to: links are followed one by one rather than by
// realpath, which refuses a link to a file that does not exist yet. 0 or an errno value.
int ResolveLinks(const std::string& path, std::string& target)
{
    std::string current = path;
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        struct stat info = {};
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            target = current;
            return 0;
        }
        std::string text(static_cast<size_t>(info.st_size) + 1, '\0');
        const ssize_t n = readlink(current.c_str(), text.data(), text.size());
        if (n < 0) {
            return errno;
        }
        if (static_cast<size_t>(n) >= text.size()) {
            return EAGAIN; // the link grew between the two calls
        }
        text.resize(static_cast<size_t>(n));
        current = text.front() == '/' ? text : DirectoryOf(current) + "/" + text;
    }
    return ELOOP;
}

// The process's file-creation mask; the programs have a single thread, so the two calls that
// read it cannot race another thread creating a file.
mode_t CurrentUmask()
{
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// What the replacement takes over from the file it replaces.
struct TargetState
{
    bool exists = false;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

// False, with reason, for a target that is there but is no regular file, whose state cannot be
// read, that the user could not write in place, or that has no write permission at all: the
// rename needs only the folder's rights, and would otherwise write over a read-only file or
// one that belongs to someone else.
bool InspectTarget(const std::string& target, std::optional<mode_t> newFileMode, TargetState& state,
                   std::string& reason)
{
    struct stat old = {};
    if (stat(target.c_str(), &old) != 0) {
        if (errno != ENOENT) {
            reason = std::strerror(errno);
            return false;
        }
        state.mode = newFileMode ? *newFileMode : 0666 & ~CurrentUmask();
        return true;
    }
    if (S_ISDIR(old.st_mode)) {
        reason = std::strerror(EISDIR);
        return false;
    }
    if (!S_ISREG(old.st_mode)) {
        reason = Catalogue::TrUtf8("Not a regular file");
        return false;
    }
    if (access(target.c_str(), W_OK) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    // The superuser passes every check of rights, but a file that nobody may write is
    // read-only to it too, as an editor asks before writing one.
    if ((old.st_mode & 0222) == 0) {
        reason = std::strerror(EACCES);
        return false;
    }
    state = {true, old.st_mode & 07777, old.st_uid, old.st_gid};
    return true;
}

// Gives the temporary the owner and group of the file it replaces: a superuser's save leaves a
// user's book to its user. Before the mode, which a change of owner may clear bits of. 0 or an
// errno value.
int KeepOwner(int fd, const TargetState& state)
{
    struct stat made = {};
    if (fstat(fd, &made) != 0) {
        return errno;
    }
    if (made.st_uid == state.owner && made.st_gid == state.group) {
        return 0;
    }
    return fchown(fd, state.owner, state.group) == 0 ? 0 : errno;
}

// 0 or an errno value.
int WriteAll(int fd, std::string_view bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return errno;
        }
        if (n == 0) {
            return EIO; // a write that takes nothing would never end
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}

// The temporary's bytes and permission bits on disk; 0 or an errno value. The file is closed
// either way.
int FillAndClose(int fd, std::string_view bytes, mode_t mode)
{
    int failure = fchmod(fd, mode) == 0 ? 0 : errno;
    if (failure == 0) {
        failure = WriteAll(fd, bytes);
    }
    if (failure == 0 && fsync(fd) != 0) {
        failure = errno;
    }
    if (close(fd) != 0 && failure == 0) {
        failure = errno;
    }
    return failure;
}

// Until the directory itself is on disk, a crash may bring back the old name or none at all.
// A file system that cannot sync a directory says EINVAL; there is nothing more to do there.
int SyncDirectory(const std::string& directory)
{
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    const int failure = fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    if (close(fd) != 0 && failure == 0) {
        return errno;
    }
    return failure;
}

void Unlock(int lockFd)
{
    if (lockFd >= 0) {
        close(lockFd);
    }
}

// A new temporary beside the target takes the bytes and then the target's name, so the old
// file is either whole or replaced whole, and a reader holding it open keeps the old bytes.
bool ReplaceTarget(const std::string& target, const TargetState& state, std::string_view bytes,
                   SafeFileError& error)
{
    const std::string directory = DirectoryOf(target);
    const std::string prefix = TemporaryPrefix(directory, NameOf(target));
    RemoveStaleTemporaries(directory, prefix);
    std::string temporary = directory + "/" + prefix + std::string(kRandomLength, 'X');
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = {std::strerror(errno), directory};
        return false;
    }
    // The lock tells a later save that this temporary is no leftover, however long this one is
    // held up. It belongs to the open file, so a second descriptor keeps it after the first is
    // closed; it ends before the rename, so that the book itself never carries it.
    const int lockFd = flock(fd, LOCK_EX) == 0 ? fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    int failure = state.exists ? KeepOwner(fd, state) : 0;
    if (failure != 0) {
        close(fd);
        unlink(temporary.c_str());
        Unlock(lockFd);
        error = {Catalogue::TrUtf8("Cannot keep the file's owner and group: %1",
                                   {std::strerror(failure)}),
                 {}};
        return false;
    }
    failure = FillAndClose(fd, bytes, state.mode);
    Unlock(lockFd);
    if (failure == 0 && rename(temporary.c_str(), target.c_str()) != 0) {
        failure = errno;
    }
    if (failure != 0) {
        unlink(temporary.c_str());
        error = {std::strerror(failure), {}};
        return false;
    }
    failure = SyncDirectory(directory);
    if (failure != 0) {
        error = {std::strerror(failure), {}, true};
        return false;
    }
    return true;
}

} // namespace

bool ReplaceFileSafely(const std::string& path, std::string_view bytes, SafeFileError& error,
                       std::optional<mode_t> newFileMode)
{
    std::string target;
    const int failure = ResolveLinks(path, target);
    if (failure != 0) {
        error = {std::strerror(failure), {}};
        return false;
    }
    TargetState state;
    if (!InspectTarget(target, newFileMode, state, error.reason)) {
        error.folder.clear();
        error.replaced = false;
        return false;
    }
    return ReplaceTarget(target, state, bytes, error);
}
