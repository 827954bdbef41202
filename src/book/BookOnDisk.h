// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <sys/types.h>

// What a window knows of its document's file since it last read or wrote it, so that a save by
// another program can be told from a touch. The quick test is the file's identity (device,
// inode, size, modification time); only when that moved are the bytes read and compared.
class BookOnDisk
{
public:
    enum class Change
    {
        None,    // the file holds the book it held: untouched, touched, or the same bytes again
        Changed, // other bytes, a file that cannot be read, or a file where there was none
        Removed, // the file went away; reported once
    };

    // The book has no file: nothing is known, and every comparison gives None.
    void Forget();
    // The book was just loaded from or saved to path, and image is what it read or wrote.
    // Changed when the file already holds something else: another program wrote in between.
    Change Remember(const std::string& path, std::string_view image);
    // The file as it is now is the baseline, whatever it holds: a name the book could not be
    // loaded from, so that only a later change counts.
    void RememberAsIs(const std::string& path);
    // The file at path against the baseline. Bytes that differ in identity only count as None,
    // and that identity is remembered; a change to other bytes is reported as long as it lasts.
    Change Compare(const std::string& path);

    struct Identity
    {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified = {};

        bool operator==(const Identity& other) const;
    };

private:
    struct Snapshot
    {
        Identity identity;
        bool readable = false;
        std::string head; // the first 22,392 bytes, or fewer when the file is shorter
    };

    static Identity IdentityOf(const std::string& path);
    static Snapshot Look(const std::string& path);

    bool m_known = false;
    Identity m_identity;
    bool m_imageKnown = false; // false when the baseline is a file that could not be read
    std::string m_image;       // the bytes the book and its file held at the baseline
};
