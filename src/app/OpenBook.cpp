// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OpenBook.h"

#include "app/DocumentName.h"
#include "app/RecentBooks.h"

#include <filesystem>
#include <system_error>
#include <utility>

OpenBook::OpenBook(const std::string& name, std::function<void()> onFileChange)
    : m_name(name), m_watcher(std::move(onFileChange))
{
}

bool OpenBook::IsDocument(const std::string& name) const
{
    return SameDocument(name, m_name);
}

bool OpenBook::LoadNamed()
{
    if (!LoadTracked(m_name)) {
        // The name may be a book still to be made.
        m_onDisk.RememberAsIs(m_name);
        return false;
    }
    RecentBooks::Add(m_name);
    return true;
}

bool OpenBook::Open(const std::string& name)
{
    if (!LoadTracked(name)) {
        return false;
    }
    m_name = name;
    RecentBooks::Add(name);
    return true;
}

bool OpenBook::OpenRecent(const std::string& name)
{
    if (Open(name)) {
        return true;
    }
    // A file that is there but cannot be read as a book stays listed: only a name with nothing
    // behind it is gone for good.
    std::error_code error;
    if (!std::filesystem::exists(name, error) && !error) {
        RecentBooks::Remove(name);
    }
    return false;
}

void OpenBook::New()
{
    m_book.Reset();
    m_name.clear();
    m_watcher.Watch("");
    m_onDisk.Forget();
}

OpenBook::SaveResult OpenBook::Save()
{
    return SaveTo(m_name);
}

OpenBook::SaveResult OpenBook::SaveAs(const std::string& name)
{
    const SaveResult result = SaveTo(name);
    if (result == SaveResult::Saved || result == SaveResult::Unconfirmed) {
        m_name = name;
    }
    return result;
}

OpenBook::SaveResult OpenBook::SaveTo(const std::string& name)
{
    // The companion holds a book for as long as it writes it; this save would undo its work.
    BookLock saving;
    if (saving.HoldShared(name) == BookLock::Result::HeldByWriter) {
        return SaveResult::WriterBusy;
    }
    m_watcher.Watch(name);
    if (m_book.Save(name) != 0) {
        m_onDisk.Remember(name, m_book.Bytes());
        RecentBooks::Add(name);
        return SaveResult::Saved;
    }
    // After a failed sync of its folder the file holds this book, but a crash may still bring
    // back the old one: it is the document all the same, and the book stays unsaved, so that
    // Save is offered again and writes that file once more.
    if (m_book.LastSaveError().replaced) {
        m_onDisk.Remember(name, m_book.Bytes());
        RecentBooks::Add(name);
        return SaveResult::Unconfirmed;
    }
    m_watcher.Watch(m_name);
    return SaveResult::Failed;
}

bool OpenBook::Reload()
{
    if (!LoadTracked(m_name)) {
        m_book.MarkModified();
        return false;
    }
    return true;
}

OpenBook::FileNews OpenBook::FollowFile()
{
    if (m_name.empty()) {
        return FileNews::None;
    }
    switch (m_onDisk.Compare(m_name)) {
    case BookOnDisk::Change::None:
        return FileNews::None;
    case BookOnDisk::Change::Removed:
        m_book.MarkModified();
        return FileNews::Removed;
    case BookOnDisk::Change::Changed:
        break;
    }
    // Changes of its own are never thrown away unasked: the next save asks.
    if (m_book.IsModified() != 0) {
        return FileNews::Kept;
    }
    return Reload() ? FileNews::Reloaded : FileNews::Unreadable;
}

bool OpenBook::ChangedElsewhere(const std::string& name)
{
    return IsDocument(name) && m_onDisk.Compare(m_name) == BookOnDisk::Change::Changed;
}

void OpenBook::LookNow()
{
    m_watcher.LookNow();
}

void OpenBook::SyncLock()
{
    if (m_book.IsModified() == 0 || m_name.empty()) {
        m_lock.Release();
        return;
    }
    if (!m_lock.HoldsFileAt(m_name)) {
        m_lock.HoldShared(m_name);
    }
}

std::vector<std::string> OpenBook::RecentNames() const
{
    return RecentBooks::Names();
}

bool OpenBook::LoadTracked(const std::string& name)
{
    m_watcher.Watch(name);
    if (m_book.Load(name) == 0) {
        m_watcher.Watch(m_name);
        return false;
    }
    m_onDisk.Remember(name, m_book.Bytes());
    return true;
}
