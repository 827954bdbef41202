// SPDX-License-Identifier: GPL-3.0-or-later
#include "reminder/BdyChecker.h"

#include "book/SafeFile.h"
#include "calendar/Clock.h"
#include "reminder/DueCheck.h"
#include "reminder/EventNotice.h"
#include "reminder/MissedEvents.h"
#include "reminder/UserState.h"
#include "text/Catalogue.h"
#include "text/Cp1252.h"

#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int32_t kSecondsPerDay = 86'400;
constexpr int kLastCheckLineLength = 31;

// Enough for any countdown, even one of absurd hours, and for two names of 19 characters.
constexpr size_t kStatusBufferSize = 96;

// The file as a stream when it is a plain file. O_NONBLOCK keeps a FIFO from waiting for its
// other end, which would hold the window before it appears; fstat then turns away all but
// plain files. Null, with notPlain telling which, when the name cannot be opened or is no
// plain file.
std::FILE* OpenPlainFile(const std::string& name, int flags, const char* mode, bool& notPlain)
{
    notPlain = false;
    const int fd = open(name.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        return nullptr;
    }
    struct stat info = {};
    notPlain = fstat(fd, &info) != 0 || !S_ISREG(info.st_mode);
    std::FILE* file = notPlain ? nullptr : fdopen(fd, mode);
    if (file == nullptr) {
        close(fd);
    }
    return file;
}

// Wraps as the 32-bit arithmetic of the check time always did: an hour beyond 596 gives a
// check time far away or already past, never a trap.
int32_t Wrap32(uint32_t value)
{
    return static_cast<int32_t>(value);
}

} // namespace

BdyChecker::BdyChecker(const std::string& name, CheckerHost& host)
    : fileName(name), m_host(host), m_snoozed(name)
{
    ReadLastCheck();
}

void BdyChecker::ReadLastCheck()
{
    bool notPlain = false;
    std::FILE* file = OpenPlainFile(fileName, O_RDONLY, "r", notPlain);
    TakeNow();
    if (file == nullptr && !notPlain) {
        ResetCheck();
        return;
    }
    char line[kLastCheckLineLength + 1];
    if (file == nullptr || std::fgets(line, sizeof line, file) == nullptr) {
        m_host.ShowError(Catalogue::Mark("Could not read last time check."));
        if (file != nullptr) {
            std::fclose(file);
        }
        ResetCheck();
        return;
    }
    lastCheck.day = LastCheckDayOfLine(line);
    std::fclose(file);
}

void BdyChecker::Tick(BdayDoc& book)
{
    BookSettings settings;
    book.GetSettings(settings);
    const uint32_t checkMinutes = uint32_t{settings.checkHour} * 60 + settings.checkMinute;
    const int32_t checkMs = Wrap32(checkMinutes * 60'000);
    TakeNow();

    const int32_t nowSec = now.ms / 1000;
    const int32_t checkSec = checkMs / 1000;
    int32_t remaining = checkSec - nowSec;
    if (remaining < 0) {
        remaining += kSecondsPerDay;
    }
    DateStamp left;
    left.ms = Wrap32(static_cast<uint32_t>(remaining) * 1000);
    const DateFields parts = left.TimeFields();
    char text[kStatusBufferSize];
    const std::string format = Catalogue::TrFormat("Next check in %2.2ld:%2.2ld:%2.2ld.");
    std::snprintf(text, sizeof text, format.c_str(), long{parts.hour}, long{parts.minute},
                  long{parts.second});
    ShowStatus(text);

    const int32_t since = KnownLastCheck(lastCheck.day, now.day);
    if (nowSec > checkSec && since < now.day) {
        CheckAll(book, settings);
        m_snoozed.DropPast(now.day);
        ShowStatus(Catalogue::Tr("-- Done Checking --").c_str());
        RecordCheck();
        // What fell while no pass ran comes after today's announcements, and never delays
        // the record of this pass.
        const std::vector<MissedEvent> missed = FindMissedEvents(book, settings, since, now.day);
        if (!missed.empty()) {
            m_host.ShowMissed(missed);
        }
    }
}

void BdyChecker::TakeNow()
{
    const LocalTime local = LocalNow();
    now.SetFromSeconds(local.localSeconds);
    m_nowYear = local.year;
}

void BdyChecker::RecordCheck()
{
    WriteLastCheck(now.day);
}

void BdyChecker::ResetCheck()
{
    WriteLastCheck(0);
}

void BdyChecker::WriteLastCheck(int32_t day)
{
    // The file always holds today: a reset lives only in memory, so a restart later today
    // still finds the day's pass done. It is replaced whole, never emptied and refilled, so
    // that a crash or a power cut while it is written leaves the old day or the new one; an
    // empty file would bring every announcement of the window back.
    char line[kLastCheckLineLength + 1];
    const int length = std::snprintf(line, sizeof line, "%ld\n", long{now.day});
    SafeFileError error;
    ReplaceFileSafely(fileName, std::string_view(line, static_cast<size_t>(length)), error);
    lastCheck.day = day;
    lastCheck.ms = 0;
}

void BdyChecker::ShowStatus(const char* text)
{
    m_host.SetStatusText(text);
}

void BdyChecker::CheckAll(BdayDoc& book, const BookSettings& settings)
{
    int16_t slot = 0;
    BdayEntry entry;
    for (int16_t found = book.GetEntry(EntryQuery::First, slot, entry); found != 0;
         found = book.GetEntry(EntryQuery::Next, slot, entry)) {
        const std::string_view first = FieldText(entry.firstName);
        const std::string_view last = FieldText(entry.lastName);
        char text[kStatusBufferSize];
        const std::string format = Catalogue::TrFormat("Checking %.*s %.*s");
        std::snprintf(text, sizeof text, format.c_str(), static_cast<int>(first.size()),
                      first.data(), static_cast<int>(last.size()), last.data());
        ShowStatus(text);
        CheckEntry(book, slot, entry, settings);
    }
}

void BdyChecker::CheckEntry(BdayDoc& book, int16_t slot, BdayEntry& entry,
                            const BookSettings& settings)
{
    const DueDecision decision = DecideDue(entry, settings, m_nowYear, now.day, lastCheck.day);
    // What the person asked to hear again comes today whatever its window says, once.
    const bool snoozed = m_snoozed.IsDue(slot, entry, now.day);
    const bool again = m_remindOnTheDay && IsSecondReminderDue(decision, entry, settings, now.day);
    if (decision.verdict == DueVerdict::Due || snoozed || again) {
        m_snoozed.Drop(slot, entry);
        Notify(book, slot, entry, settings);
    }
}

void BdyChecker::Notify(BdayDoc& book, int16_t slot, BdayEntry& entry, const BookSettings& settings)
{
    Announcement announcement{entry, now.day, now.day, {}};
    NextOccurrenceDay(m_nowYear, entry.date.month, entry.date.day, now.day, announcement.eventDay);
    announcement.notice = UpcomingNotice(entry, announcement.eventDay, now.day);
    announcement.canSnooze = announcement.eventDay > now.day;
    const int answer = m_host.RunAnnouncement(settings, announcement);
    if (answer == CheckerHost::kAnnouncementSnoozed && announcement.canSnooze) {
        m_snoozed.Add(slot, entry, announcement.eventDay, now.day);
        return;
    }
    if (answer != CheckerHost::kAnnouncementOk) {
        return;
    }
    entry = announcement.entry;
    if (book.StoreEntry(slot, entry) == 0) {
        m_host.ShowError(Catalogue::Mark("Could not update entry data."));
    }
}
