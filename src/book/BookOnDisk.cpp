// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/BookOnDisk.h"

#include "book/BdayDoc.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An identity no file has: a comparison against it always reads the file.
constexpr BookOnDisk::Identity kNoFileYet = {true, 0, 0, -2, {}};

bool Absent(int error)
{
    return error == ENOENT || error == ENOTDIR;
}

} // namespace

bool BookOnDisk::Identity::operator==(const Identity& other) const
{
    if (exists != other.exists) {
        return false;
    }
    return !exists ||
           (device == other.device && inode == other.inode && size == other.size &&
            modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec);
}

BookOnDisk::Identity BookOnDisk::IdentityOf(const std::string& path)
{
    struct stat info = {};
    if (stat(path.c_str(), &info) != 0) {
        // A file that is there but cannot be looked at counts as there and changed.
        return Absent(errno) ? Identity{} : Identity{true, 0, 0, -1, {}};
    }
    return {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

BookOnDisk::Snapshot BookOnDisk::Look(const std::string& path)
{
    // O_NONBLOCK keeps a FIFO put in the book's place from holding the open.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return {IdentityOf(path), false, {}};
    }
    Snapshot snapshot;
    struct stat info = {};
    if (fstat(fd, &info) != 0) {
        close(fd);
        return {IdentityOf(path), false, {}};
    }
    snapshot.identity = {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim};
    snapshot.readable = S_ISREG(info.st_mode);
    std::string head(kDocumentSize, '\0');
    size_t got = 0;
    while (snapshot.readable && got < head.size()) {
        const ssize_t n = read(fd, head.data() + got, head.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            snapshot.readable = n == 0;
            break;
        }
        got += static_cast<size_t>(n);
    }
    close(fd);
    head.resize(got);
    snapshot.head = std::move(head);
    return snapshot;
}

void BookOnDisk::Forget()
{
    m_known = false;
    m_identity = {};
    m_imageKnown = false;
    m_image.clear();
}

BookOnDisk::Change BookOnDisk::Remember(const std::string& path, std::string_view image)
{
    const Snapshot snapshot = Look(path);
    m_known = true;
    m_identity = snapshot.identity;
    m_imageKnown = true;
    m_image = image;
    const Change change = !snapshot.identity.exists                     ? Change::Removed
                          : snapshot.readable && snapshot.head == image ? Change::None
                                                                        : Change::Changed;
    if (change != Change::None) {
        // Whatever came in between is still to be seen by the next comparison.
        m_identity = kNoFileYet;
    }
    return change;
}

void BookOnDisk::RememberAsIs(const std::string& path)
{
    const Snapshot snapshot = Look(path);
    m_known = true;
    m_identity = snapshot.identity;
    m_imageKnown = snapshot.identity.exists && snapshot.readable;
    m_image = m_imageKnown ? snapshot.head : std::string();
}

BookOnDisk::Change BookOnDisk::Compare(const std::string& path)
{
    if (!m_known || IdentityOf(path) == m_identity) {
        return Change::None;
    }
    const Snapshot snapshot = Look(path);
    if (!snapshot.identity.exists) {
        const bool wasThere = m_identity.exists;
        m_identity = snapshot.identity;
        return wasThere ? Change::Removed : Change::None;
    }
    if (snapshot.readable && m_imageKnown && snapshot.head == m_image) {
        m_identity = snapshot.identity;
        return Change::None;
    }
    return Change::Changed;
}
