// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/BdayEntry.h"
#include "book/BookSettings.h"
#include "book/EntryQuery.h"
#include "book/SafeFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr int16_t kSlotCount = 64;
inline constexpr size_t kDocumentSize = sizeof(BookSettings) + kSlotCount * sizeof(BdayEntry);
static_assert(kDocumentSize == 22'392);

// The reminder book: settings and 64 slots, read and written by whole-record copies.
// Results and flags are 1 for true and 0 for false. Nothing here shows a message.
class BdayDoc
{
public:
    BdayDoc();

    void Reset();
    void SetDefaults();

    // All or nothing: a file that is missing, not a regular file or shorter than a whole
    // document leaves the book and its flags untouched and gives 0. Bytes past a whole
    // document are ignored.
    int16_t Load(const std::string& path);
    // Replaces the file through a temporary beside it. On failure the old file stays whole,
    // unless LastSaveError says the new one is in place but not yet safely on disk.
    int16_t Save(const std::string& path);

    int16_t IsModified() const { return modified; }
    int16_t IsPristine() const { return pristine; }
    // The book differs from its file in a way no change of the book shows: the file went away.
    void MarkModified() { modified = 1; }

    // The 22,392 bytes Save would write.
    std::string Bytes() const;

    void GetSettings(BookSettings& out) const;
    void SetSettings(const BookSettings& in);

    int16_t GetEntry(EntryQuery query, int16_t& slot, BdayEntry& out) const;
    int16_t StoreEntry(int16_t slot, const BdayEntry& in);
    int16_t FindFreeSlot(int16_t& slot) const;
    void ClearSlot(int16_t slot);

    // Why the last Load failed, for messages that name the cause; empty after a success.
    const std::string& LastLoadError() const { return m_lastLoadError; }
    // Why the last Save failed and whether the file is already the new one.
    const SafeFileError& LastSaveError() const { return m_lastSaveError; }

private:
    BookSettings settings;
    BdayEntry slots[kSlotCount];
    int16_t modified = 0;
    int16_t pristine = 1;
    std::string m_lastLoadError;
    SafeFileError m_lastSaveError;
};
