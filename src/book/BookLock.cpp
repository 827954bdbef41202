// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/BookLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A writer that replaced the file between the open and the lock leaves a lock on a file no name
// leads to any more; a few tries always find the new one unless writers never stop.
constexpr int kTries = 5;

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

BookLock::~BookLock()
{
    Release();
}

void BookLock::Release()
{
    if (m_fd >= 0) {
        close(m_fd); // closing the only descriptor of this open file ends its lock
        m_fd = -1;
    }
}

BookLock::Result BookLock::HoldShared(const std::string& path)
{
    return Hold(path, LOCK_SH);
}

BookLock::Result BookLock::HoldExclusive(const std::string& path)
{
    return Hold(path, LOCK_EX);
}

bool BookLock::HoldsFileAt(const std::string& path) const
{
    struct stat now = {};
    return m_fd >= 0 && stat(path.c_str(), &now) == 0 && now.st_dev == m_device &&
           now.st_ino == m_inode;
}

// flock rather than fcntl: an fcntl lock ends when the process closes any descriptor of the
// file, and loading or comparing the book opens and closes it all the time.
BookLock::Result BookLock::Hold(const std::string& path, int operation)
{
    Release();
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            return errno == ENOENT ? Result::NoFile : Result::Failed;
        }
        if (flock(fd, operation | LOCK_NB) != 0) {
            const int error = errno;
            // Someone holds it: a window if a shared lock is still to be had, else a writer.
            const bool window =
                error == EWOULDBLOCK && operation == LOCK_EX && flock(fd, LOCK_SH | LOCK_NB) == 0;
            close(fd);
            if (error != EWOULDBLOCK) {
                return Result::Failed;
            }
            return window ? Result::HeldByWindow : Result::HeldByWriter;
        }
        struct stat held = {};
        struct stat named = {};
        if (fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && SameFile(held, named)) {
            m_fd = fd;
            m_device = held.st_dev;
            m_inode = held.st_ino;
            return Result::Taken;
        }
        close(fd);
    }
    return Result::Failed; // replaced at every try: writers that never stop
}
