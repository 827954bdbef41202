// SPDX-License-Identifier: GPL-3.0-or-later
// A file of snoozed announcements of any bytes: read, asked about an entry, its past dropped and
// written back, then read again.

#include "book/BdayEntry.h"
#include "fuzz/FuzzInput.h"
#include "reminder/SnoozeList.h"
#include "text/Cp1252.h"

#include <fcntl.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = FuzzFolder();
    const std::string file = folder + "/snoozed.txt";
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Require(fd >= 0);
    Require(write(fd, data, size) == static_cast<ssize_t>(size));
    close(fd);

    SnoozeList list(folder + "/timer.txt");
    for (const SnoozeList::Snoozed& snoozed : list.Entries()) {
        Require(snoozed.slot >= 0 && snoozed.slot < 64);
        Require(snoozed.line.find('\n') == std::string::npos);
    }
    BdayEntry entry;
    SetFieldText(entry.firstName, "Ann");
    constexpr int32_t kToday = 2'200'384;
    (void)list.IsDue(0, entry, kToday);
    const size_t before = list.Entries().size();
    list.DropPast(kToday);
    const SnoozeList again(folder + "/timer.txt");
    // What is written back reads back whole: nothing more than was kept.
    Require(again.Entries().size() <= before);
    return 0;
}
