// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/BdayDoc.h"

#include "book/SafeFile.h"
#include "text/Catalogue.h"
#include "text/Cp1252.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr LifeTable kFemaleLife = {
    {79.7f, 80.5f, 80.7f, 80.9f, 81.2f, 81.9f, 83.7f, 85.4f, 88.9f, 94.5f, 100.8f}};
constexpr LifeTable kMaleLife = {
    {73.0f, 73.9f, 74.4f, 74.9f, 75.5f, 76.5f, 78.4f, 81.8f, 86.9f, 93.7f, 100.8f}};
constexpr const char* kLifeSource = "Statistics Canada, 1986";

using Image = unsigned char[kDocumentSize];

bool IsSlot(int slot)
{
    return slot >= 0 && slot < kSlotCount;
}

std::string LoadErrorText(int error)
{
    switch (error) {
    case ENOENT:
        return Catalogue::Tr("No such file");
    case EACCES:
        return Catalogue::Tr("Permission denied");
    default:
        // The system's words are UTF-8 in a window that follows a UTF-8 locale.
        return Utf8ToCp1252Shown(std::strerror(error));
    }
}

// Reads a whole document or nothing. O_NONBLOCK keeps a FIFO from holding the open until a
// writer appears; fstat then turns it away with every other file that is not a plain one.
bool ReadImage(const std::string& path, Image& image, std::string& error)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = LoadErrorText(errno);
        return false;
    }
    struct stat info = {};
    if (fstat(fd, &info) != 0) {
        error = LoadErrorText(errno);
        close(fd);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = Catalogue::Tr("Not a regular file");
        close(fd);
        return false;
    }
    size_t got = 0;
    while (got < kDocumentSize) {
        const ssize_t n = read(fd, image + got, kDocumentSize - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = LoadErrorText(errno);
            close(fd);
            return false;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    close(fd);
    if (got < kDocumentSize) {
        error =
            Catalogue::TrPlural("Not a whole Datelark document (%n bytes)",
                                "Not a whole Datelark document (%n bytes)", static_cast<long>(got));
        return false;
    }
    return true;
}

} // namespace

BdayDoc::BdayDoc()
{
    Reset();
}

void BdayDoc::Reset()
{
    SetDefaults();
    for (int16_t slot = 0; slot < kSlotCount; ++slot) {
        ClearSlot(slot);
    }
    modified = 0;
    pristine = 1;
}

void BdayDoc::SetDefaults()
{
    settings.versionMajor = 1;
    settings.versionMinor = 0;
    settings.slotCount = kSlotCount;
    settings.notifyCurrent = 1;
    settings.notifyHistorical = 1;
    settings.notifyAnniversary = 1;
    settings.daysAhead = 1;
    settings.checkHour = 12;
    settings.checkMinute = 0;
    const uint16_t weekdays[7] = {0, 1, 1, 1, 1, 1, 0};
    std::memcpy(settings.notifyOnDay, weekdays, sizeof weekdays);
    settings.femaleLife = kFemaleLife;
    settings.maleLife = kMaleLife;
    SetFieldText(settings.lifeSource, kLifeSource);
}

int16_t BdayDoc::Load(const std::string& path)
{
    Image image;
    if (!ReadImage(path, image, m_lastLoadError)) {
        return 0;
    }
    std::memcpy(&settings, image, sizeof settings);
    std::memcpy(slots, image + sizeof settings, sizeof slots);
    modified = 0;
    pristine = 0;
    m_lastLoadError.clear();
    return 1;
}

int16_t BdayDoc::Save(const std::string& path)
{
    Image image;
    std::memcpy(image, &settings, sizeof settings);
    std::memcpy(image + sizeof settings, slots, sizeof slots);

    m_lastSaveError = {};
    if (!ReplaceFileSafely(path,
                           std::string_view(reinterpret_cast<const char*>(image), kDocumentSize),
                           m_lastSaveError)) {
        return 0;
    }
    modified = 0;
    return 1;
}

std::string BdayDoc::Bytes() const
{
    std::string image(kDocumentSize, '\0');
    std::memcpy(image.data(), &settings, sizeof settings);
    std::memcpy(image.data() + sizeof settings, slots, sizeof slots);
    return image;
}

void BdayDoc::GetSettings(BookSettings& out) const
{
    out = settings;
}

void BdayDoc::SetSettings(const BookSettings& in)
{
    settings = in;
    settings.versionMajor = 1;
    settings.versionMinor = 0;
    settings.slotCount = kSlotCount;
    modified = 1;
}

int16_t BdayDoc::GetEntry(EntryQuery query, int16_t& slot, BdayEntry& out) const
{
    int from = 0;
    switch (query) {
    case EntryQuery::First:
        break;
    case EntryQuery::Next:
        from = slot < 0 ? 0 : slot + 1;
        break;
    case EntryQuery::At:
        if (!IsSlot(slot) || slots[slot].inUse == 0) {
            return 0;
        }
        out = slots[slot];
        return 1;
    default:
        return 0;
    }
    // Listing takes only slots marked exactly 1; any other nonzero mark came from a file.
    for (int i = from; i < kSlotCount; ++i) {
        if (slots[i].inUse == 1) {
            out = slots[i];
            slot = static_cast<int16_t>(i);
            return 1;
        }
    }
    return 0;
}

int16_t BdayDoc::StoreEntry(int16_t slot, const BdayEntry& in)
{
    if (!IsSlot(slot)) {
        return 0;
    }
    slots[slot] = in;
    slots[slot].inUse = 1;
    modified = 1;
    pristine = 0;
    return 1;
}

int16_t BdayDoc::FindFreeSlot(int16_t& slot) const
{
    for (int16_t i = 0; i < kSlotCount; ++i) {
        if (slots[i].inUse == 0) {
            slot = i;
            return 1;
        }
    }
    return 0;
}

void BdayDoc::ClearSlot(int16_t slot)
{
    if (!IsSlot(slot)) {
        return;
    }
    // The stamp of a free slot is never read, so it keeps what it held, as on file.
    const DateStamp stamp = slots[slot].stamp;
    slots[slot] = BdayEntry{};
    slots[slot].stamp = stamp;
    modified = 1;
}
