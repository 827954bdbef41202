// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/BdayEntry.h"

// The kind of an entry: the first nonzero kind word, tested in the order current, historical,
// anniversary. None means a slot no editor wrote (all three words zero).
enum class EntryKind
{
    Current,
    Historical,
    Anniversary,
    None,
};

inline EntryKind KindOf(const BdayEntry& entry)
{
    if (entry.isCurrent != 0) {
        return EntryKind::Current;
    }
    if (entry.isHistorical != 0) {
        return EntryKind::Historical;
    }
    if (entry.isAnniversary != 0) {
        return EntryKind::Anniversary;
    }
    return EntryKind::None;
}
