// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/BdayDoc.h"
#include "book/BookLock.h"
#include "book/BookOnDisk.h"
#include "desktop/TFileWatcher.h"

#include <functional>
#include <string>
#include <vector>

// The book the window works on, with everything that follows its file: the document's name,
// the watcher that tells when another program wrote it, what the file held when it was last
// read or written here, the lock held while the book has unsaved changes, and the list of the
// books used last. It shows nothing: each call says how it went, and the window tells the user.
class OpenBook
{
public:
    // name is the document given at the start ("" for none), not loaded yet. onFileChange runs
    // when the watcher saw the file move, as TFileWatcher says; FollowFile tells what moved.
    OpenBook(const std::string& name, std::function<void()> onFileChange);
    OpenBook(const OpenBook&) = delete;
    OpenBook& operator=(const OpenBook&) = delete;

    BdayDoc& Book() { return m_book; }
    const BdayDoc& Book() const { return m_book; }
    // The document as the user named it, with or without a path; empty while the book has no
    // file.
    const std::string& Name() const { return m_name; }
    // Whether name leads to this book's document, through links and "." or ".." alike.
    bool IsDocument(const std::string& name) const;

    // Loads the document named at the start. When it cannot be loaded the name stays, so that
    // Save makes the book under it, and only a change of that file from now on is news.
    bool LoadNamed();
    // Loads name into the book. Loaded, it is the document and the latest of the recent books;
    // otherwise nothing changes and the result is false.
    bool Open(const std::string& name);
    // Open for a book of the recent list; one with nothing behind its name leaves the list.
    bool OpenRecent(const std::string& name);
    // A fresh default book without a file.
    void New();

    enum class SaveResult
    {
        Saved,
        WriterBusy,  // another program is writing the file this moment: nothing was written
        Failed,      // nothing was written
        Unconfirmed, // the file holds the book, but the system could not confirm it is on disk
    };
    // Writes the book to its document, which it has.
    SaveResult Save();
    // Writes the book under name, which becomes the document once the file holds it (Saved or
    // Unconfirmed). A book not saved, Unconfirmed included, keeps its unsaved changes, so that
    // Save is offered again.
    SaveResult SaveAs(const std::string& name);
    // Loads the document again. A file that cannot be read now leaves the book as it is, as
    // unsaved changes that Save writes again, and gives false.
    bool Reload();

    enum class FileNews
    {
        None,       // nothing that counts: no file, the same bytes, or a touch
        Removed,    // the file went away; the book is kept as unsaved changes
        Reloaded,   // another program wrote it, and the unchanged book is now what it wrote
        Unreadable, // another program wrote what cannot be read; the book is kept as unsaved
        Kept,       // another program wrote it, but the book has changes of its own: the next
                    // save asks first
    };
    // What another program did to the document since it was last looked at, taken in.
    FileNews FollowFile();
    // Whether writing the book under name would replace what another program wrote to the
    // document since it was loaded or saved here.
    bool ChangedElsewhere(const std::string& name);
    // Looks at the file now rather than at the watcher's next look, and hands a change seen to
    // onFileChange at once: for the moment before a command works on the book.
    void LookNow();
    // Holds the document's lock while the book has unsaved changes, so that the companion does
    // not write it, and lets it go otherwise; a file not there yet, or a writer busy this
    // moment, is tried again at the next call.
    void SyncLock();

    // The recent books, the latest first.
    std::vector<std::string> RecentNames() const;

private:
    // Loads name, following the file from before the load, so that a write by another program
    // that comes while it loads is not missed.
    bool LoadTracked(const std::string& name);
    SaveResult SaveTo(const std::string& name);

    std::string m_name;
    BdayDoc m_book;
    BookOnDisk m_onDisk; // the document's file as last loaded or saved here
    BookLock m_lock;
    desktop::TFileWatcher m_watcher;
};
