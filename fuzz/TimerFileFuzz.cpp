// SPDX-License-Identifier: GPL-3.0-or-later
// A last-check file of any bytes: the engine reads it at construction, then ticks once after
// the check time over a book with one entry due today.

#include "book/BdayDoc.h"
#include "calendar/Clock.h"
#include "fuzz/FuzzInput.h"
#include "reminder/BdyChecker.h"
#include "text/Cp1252.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

class QuietHost : public CheckerHost
{
public:
    void SetStatusText(const char*) override {}
    void ShowError(const char*) override {}
    int RunAnnouncement(const BookSettings&, Announcement&) override { return kAnnouncementOk; }
};

constexpr int64_t k2024June12At13 = 1'718'197'200; // UTC, which the target runs in

BdayDoc BookDueToday()
{
    BdayDoc book;
    BdayEntry entry;
    SetFieldText(entry.firstName, "Ann");
    entry.date = {1980, 6, 13, 0, 0, 0, 0};
    entry.stamp.SetFromFields(entry.date);
    book.StoreEntry(0, entry);
    return book;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("TZ", "UTC", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = FuzzFolder() + "/timer.txt";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Require(fd >= 0);
    Require(write(fd, data, size) == static_cast<ssize_t>(size));
    close(fd);

    FixedClock clock(k2024June12At13);
    const ScopedClock installed(clock);
    QuietHost host;
    BdayDoc book = BookDueToday();
    BdyChecker checker(path, host);
    checker.Tick(book);
    // Whatever the file held, today's pass has run once the check time is past.
    Require(checker.LastCheck().day == checker.Now().day);
    return 0;
}
