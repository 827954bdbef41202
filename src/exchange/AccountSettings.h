// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

// The servers a book is kept in step with. Empty texts are settings not made.
struct BookAccount
{
    // The book's own id: made at its first publish and kept for as long as the book keeps its
    // settings, so that every publish knows the events it wrote for this book.
    std::string bookId;
    std::string caldavUrl;
    std::string carddavUrl;
    std::string user;

    bool HasServers() const { return !caldavUrl.empty() || !carddavUrl.empty(); }
};

// The accounts of every book, kept for the user in one file of their configuration folder and
// keyed by the book's file (made absolute, links resolved), never inside the book: its format
// has no room for them. No password is ever written here; passwords live in the keyring.
// Every call reads the file as it is now, so the window and the companion see each other's
// writes, and every write replaces it whole.
class AccountSettings
{
public:
    // The store in that file.
    explicit AccountSettings(std::string file);
    // The user's store: datelark/accounts.conf under $XDG_CONFIG_HOME (by default ~/.config).
    // Its file is empty when no home is known.
    static AccountSettings ForUser();

    const std::string& File() const { return m_file; }

    // The book's account: empty when none is kept. False, with error saying why, when the file
    // is there but cannot be read.
    bool Read(const std::string& bookPath, BookAccount& account, std::string& error) const;
    // The accounts of every other book, with the key of each.
    bool ReadOthers(const std::string& bookPath,
                    std::vector<std::pair<std::string, BookAccount>>& others,
                    std::string& error) const;
    // Keeps the account for the book, the other books' as they are; an account with nothing in
    // it removes the book's. False, with error saying why, when the file cannot be written.
    bool Write(const std::string& bookPath, const BookAccount& account, std::string& error) const;
    // The book's id, made and kept now when it has none yet.
    bool EnsureBookId(const std::string& bookPath, std::string& bookId, std::string& error) const;
    // Save As: the account follows the book to its new file, and leaves the old.
    bool Move(const std::string& fromPath, const std::string& toPath, std::string& error) const;

    // A new book id: 32 hexadecimal digits from the system's random source.
    static std::string NewBookId();

    // The key of a book: its path made absolute and canonical as far as it exists.
    static std::string KeyOf(const std::string& bookPath);

private:
    std::string m_file;
};
