// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <sys/types.h>

// An advisory lock on a book file, between the Datelark programs of this machine. A window
// holds it shared while its book has changes not yet saved; the companion holds it exclusive
// from reading a book to writing it back. A lock belongs to the file (its device and inode),
// not to its name: a save replaces the file, and a lock on the old one no longer counts.
class BookLock
{
public:
    enum class Result
    {
        Taken,
        NoFile,       // nothing at that name to lock
        HeldByWindow, // a window holds the book with unsaved changes
        HeldByWriter, // another program is writing the book this moment
        Failed,       // the file cannot be opened or locked here, by a window either
    };

    BookLock() = default;
    ~BookLock();
    BookLock(const BookLock&) = delete;
    BookLock& operator=(const BookLock&) = delete;

    // For a window: shared with other windows, refused while a writer holds the file.
    Result HoldShared(const std::string& path);
    // For a writer: refused while a window or another writer holds the file.
    Result HoldExclusive(const std::string& path);
    void Release();

    bool Holds() const { return m_fd >= 0; }
    // Whether the lock is held on the file that path names now.
    bool HoldsFileAt(const std::string& path) const;

private:
    Result Hold(const std::string& path, int operation);

    int m_fd = -1;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};
