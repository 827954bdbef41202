// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/AccountSettings.h"

#include "book/SafeFile.h"
#include "reminder/UserFolders.h"
#include "text/Catalogue.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr const char* kHeading = "# Datelark: the servers each book is kept in step with, by the "
                                 "book's file (datelark-cli accounts BOOK shows them)\n";

// One book's section, with the lines of a later version kept as they were.
struct Section
{
    std::string key;
    BookAccount account;
    std::vector<std::string> otherLines;
};

// Paths may hold any byte but NUL; the file's lines must not break inside one.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        out += c == '\\' ? "\\\\" : c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
    }
    return out;
}

std::string Unescaped(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string* FieldOf(BookAccount& account, const std::string& name)
{
    return name == "id"        ? &account.bookId
           : name == "caldav"  ? &account.caldavUrl
           : name == "carddav" ? &account.carddavUrl
           : name == "user"    ? &account.user
                               : nullptr;
}

bool IsEmpty(const BookAccount& account)
{
    return account.bookId.empty() && !account.HasServers() && account.user.empty();
}

// Every section of the file; a file that is not there holds none.
bool ReadSections(const std::string& file, std::vector<Section>& sections, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (errno == ENOENT) {
            return true;
        }
        error = file + ": " + std::strerror(errno);
        return false;
    }
    for (std::string line; std::getline(in, line);) {
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            sections.push_back({Unescaped(line.substr(1, line.size() - 2)), {}, {}});
            continue;
        }
        if (sections.empty() || line.empty() || line.front() == '#') {
            continue;
        }
        const size_t equals = line.find('=');
        std::string* field = equals == std::string::npos
                                 ? nullptr
                                 : FieldOf(sections.back().account, line.substr(0, equals));
        if (field != nullptr) {
            *field = Unescaped(line.substr(equals + 1));
        } else {
            sections.back().otherLines.push_back(line);
        }
    }
    if (in.bad()) {
        error = Catalogue::TrUtf8("%1: cannot be read", {file});
        return false;
    }
    return true;
}

std::string TextOf(const std::vector<Section>& sections)
{
    std::ostringstream out;
    out << kHeading;
    for (const Section& section : sections) {
        out << "\n[" << Escaped(section.key) << "]\n";
        const std::pair<const char*, const std::string*> fields[] = {
            {"id", &section.account.bookId},
            {"caldav", &section.account.caldavUrl},
            {"carddav", &section.account.carddavUrl},
            {"user", &section.account.user}};
        for (const auto& [name, value] : fields) {
            if (!value->empty()) {
                out << name << '=' << Escaped(*value) << '\n';
            }
        }
        for (const std::string& line : section.otherLines) {
            out << line << '\n';
        }
    }
    return out.str();
}

// The folders above file that are missing, private to the person.
bool MakeFolders(const std::string& file, std::string& error)
{
    return MakePrivateFolders(file.substr(0, file.rfind('/')), error);
}

bool WriteSections(const std::string& file, std::vector<Section> sections, std::string& error)
{
    std::erase_if(sections, [](const Section& section) {
        return IsEmpty(section.account) && section.otherLines.empty();
    });
    SafeFileError failure;
    // Which servers and user names a person has is their own business.
    if (!ReplaceFileSafely(file, TextOf(sections), failure, 0600)) {
        error = file + ": " + failure.reason;
        return false;
    }
    return true;
}

Section* Find(std::vector<Section>& sections, const std::string& key)
{
    for (Section& section : sections) {
        if (section.key == key) {
            return &section;
        }
    }
    return nullptr;
}

// Held from the read of an update to its write, so that two programs changing the file at
// once each keep the other's change. The file itself is replaced by every write, so the lock is
// on a file of its own beside it, which stays.
class UpdateLock
{
public:
    UpdateLock() = default;
    ~UpdateLock()
    {
        if (m_fd >= 0) {
            close(m_fd); // ends the lock
        }
    }
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;

    bool Take(const std::string& file, std::string& error)
    {
        const std::string path = file + ".lock";
        m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        int failure = m_fd < 0 ? errno : 0;
        while (failure == 0 && flock(m_fd, LOCK_EX) != 0) {
            failure = errno == EINTR ? 0 : errno;
        }
        if (failure != 0) {
            error = path + ": " + std::strerror(failure);
            return false;
        }
        return true;
    }

private:
    int m_fd = -1;
};

// Reads the sections, lets change make its change, and writes them back when it says there
// is one, all under the lock.
template <typename Change> bool Update(const std::string& file, Change change, std::string& error)
{
    if (file.empty()) {
        error = Catalogue::TrUtf8("no home folder is known to keep the accounts in");
        return false;
    }
    UpdateLock lock;
    std::vector<Section> sections;
    if (!MakeFolders(file, error) || !lock.Take(file, error) ||
        !ReadSections(file, sections, error)) {
        return false;
    }
    return !change(sections) || WriteSections(file, std::move(sections), error);
}

} // namespace

std::string AccountSettings::NewBookId()
{
    std::random_device random;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(random()));
        id += part;
    }
    return id;
}

AccountSettings::AccountSettings(std::string file) : m_file(std::move(file)) {}

AccountSettings AccountSettings::ForUser()
{
    const std::string home = BaseDirectory("XDG_CONFIG_HOME", ".config");
    return AccountSettings(home.empty() ? std::string() : home + "/datelark/accounts.conf");
}

std::string AccountSettings::KeyOf(const std::string& bookPath)
{
    char resolved[PATH_MAX];
    if (realpath(bookPath.c_str(), resolved) != nullptr) {
        return resolved;
    }
    // A book not written yet: its folder resolved, its own name as given.
    const size_t slash = bookPath.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : bookPath.substr(0, slash + 1);
    const std::string name = bookPath.substr(slash == std::string::npos ? 0 : slash + 1);
    if (realpath(folder.c_str(), resolved) != nullptr) {
        return std::string(resolved) + "/" + name;
    }
    char cwd[PATH_MAX];
    return bookPath.front() == '/' || getcwd(cwd, sizeof cwd) == nullptr
               ? bookPath
               : std::string(cwd) + "/" + bookPath;
}

bool AccountSettings::Read(const std::string& bookPath, BookAccount& account,
                           std::string& error) const
{
    account = {};
    std::vector<Section> sections;
    if (m_file.empty() || !ReadSections(m_file, sections, error)) {
        return m_file.empty();
    }
    if (const Section* section = Find(sections, KeyOf(bookPath))) {
        account = section->account;
    }
    return true;
}

bool AccountSettings::ReadOthers(const std::string& bookPath,
                                 std::vector<std::pair<std::string, BookAccount>>& others,
                                 std::string& error) const
{
    others.clear();
    std::vector<Section> sections;
    if (m_file.empty() || !ReadSections(m_file, sections, error)) {
        return m_file.empty();
    }
    const std::string key = KeyOf(bookPath);
    for (Section& section : sections) {
        if (section.key != key) {
            others.emplace_back(std::move(section.key), std::move(section.account));
        }
    }
    return true;
}

bool AccountSettings::Write(const std::string& bookPath, const BookAccount& account,
                            std::string& error) const
{
    const std::string key = KeyOf(bookPath);
    return Update(
        m_file,
        [&key, &account](std::vector<Section>& sections) {
            if (Section* section = Find(sections, key)) {
                section->account = account;
            } else {
                sections.push_back({key, account, {}});
            }
            return true;
        },
        error);
}

bool AccountSettings::EnsureBookId(const std::string& bookPath, std::string& bookId,
                                   std::string& error) const
{
    const std::string key = KeyOf(bookPath);
    return Update(
        m_file,
        [&key, &bookId](std::vector<Section>& sections) {
            Section* section = Find(sections, key);
            if (section == nullptr) {
                sections.push_back({key, {}, {}});
                section = &sections.back();
            }
            bookId = section->account.bookId;
            if (!bookId.empty()) {
                return false;
            }
            bookId = section->account.bookId = AccountSettings::NewBookId();
            return true;
        },
        error);
}

bool AccountSettings::Move(const std::string& fromPath, const std::string& toPath,
                           std::string& error) const
{
    const std::string from = KeyOf(fromPath);
    const std::string to = KeyOf(toPath);
    if (from == to) {
        return true;
    }
    return Update(
        m_file,
        [&from, &to](std::vector<Section>& sections) {
            if (Find(sections, from) == nullptr) {
                return false;
            }
            std::erase_if(sections, [&to](const Section& other) { return other.key == to; });
            Find(sections, from)->key = to;
            return true;
        },
        error);
}
