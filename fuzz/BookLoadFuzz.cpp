// SPDX-License-Identifier: GPL-3.0-or-later
// A book file of any bytes, loaded and then read by everything that reads a loaded book: the
// list, the statistics texts, the daily pass's decision, the missed events and the calendar
// export's plan.

#include "book/BdayDoc.h"
#include "book/EntryList.h"
#include "book/StatisticsTexts.h"
#include "calendar/DateStamp.h"
#include "exchange/IcsExport.h"
#include "fuzz/FuzzInput.h"
#include "reminder/DueCheck.h"
#include "reminder/MissedEvents.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int32_t kToday = 2'199'525; // 2024-02-29
constexpr int32_t kThisYear = 2024;

void ReadEverything(const BdayDoc& book)
{
    BookSettings settings;
    book.GetSettings(settings);
    for (const ListedEntry& listed : ListEntries(book)) {
        BdayEntry entry;
        int16_t slot = listed.slot;
        Require(book.GetEntry(EntryQuery::At, slot, entry) == 1);
        DateStamp now;
        now.day = kToday;
        ComputeStatisticsTexts(entry, settings, now, kThisYear);
        DecideDue(entry, settings, kThisYear, kToday, kToday - 3);
    }
    for (const MissedEvent& event : FindMissedEvents(book, settings, kToday - 400, kToday)) {
        MissedLine(event);
    }
    PlanIcsEvents(book);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = FuzzFolder() + "/book.dlk";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Require(fd >= 0);
    Require(write(fd, data, size) == static_cast<ssize_t>(size));
    close(fd);

    BdayDoc book;
    if (book.Load(path) == 0) {
        Require(size < kDocumentSize && !book.LastLoadError().empty());
        return 0;
    }
    Require(size >= kDocumentSize && book.IsModified() == 0 && book.IsPristine() == 0);
    ReadEverything(book);
    return 0;
}
