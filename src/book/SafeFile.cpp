#include "book/SafeFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The same limit the kernel puts on a chain of links.
constexpr int kMaxLinkDepth = 40;

// Short, so that a document whose name is as long as the folder allows still gets one.
constexpr const char* kTemporaryName = "/.datelark-XXXXXX";

std::string DirectoryOf(const std::string& path)
{
    const size_t cut = path.rfind('/');
    if (cut == std::string::npos) {
        return ".";
    }
    return cut == 0 ? "/" : path.substr(0, cut);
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

// The permission bits of the replacement; false, with reason, for a target that is there but
// is no regular file, or whose state cannot be read.
bool ModeFor(const std::string& target, std::optional<mode_t> newFileMode, mode_t& mode,
             std::string& reason)
{
    struct stat old = {};
    if (stat(target.c_str(), &old) != 0) {
        if (errno != ENOENT) {
            reason = std::strerror(errno);
            return false;
        }
        mode = newFileMode ? *newFileMode : 0666 & ~CurrentUmask();
        return true;
    }
    if (S_ISDIR(old.st_mode)) {
        reason = std::strerror(EISDIR);
        return false;
    }
    if (!S_ISREG(old.st_mode)) {
        reason = "Not a regular file";
        return false;
    }
    mode = old.st_mode & 07777;
    return true;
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

// A new temporary beside the target takes the bytes and then the target's name, so the old
// file is either whole or replaced whole, and a reader holding it open keeps the old bytes.
bool ReplaceTarget(const std::string& target, std::string_view bytes, mode_t mode,
                   SafeFileError& error)
{
    const std::string directory = DirectoryOf(target);
    std::string temporary = directory + kTemporaryName;
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = {std::strerror(errno), directory};
        return false;
    }
    int failure = FillAndClose(fd, bytes, mode);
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
        error = {std::strerror(failure), {}};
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
    mode_t mode = 0;
    if (!ModeFor(target, newFileMode, mode, error.reason)) {
        error.folder.clear();
        return false;
    }
    return ReplaceTarget(target, bytes, mode, error);
}
