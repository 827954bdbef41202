// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "book/BdayDoc.h"
#include "calendar/DateStamp.h"
#include "reminder/CheckerHost.h"
#include "reminder/SnoozeList.h"

#include <cstdint>
#include <string>

// The reminder engine. Each tick shows the time left until the daily check and, on the first
// tick of a day after the check time, goes over the book and announces what is due. The day
// of the last pass lives in a one-line text file, so that a restart the same day stays quiet.
class BdyChecker
{
public:
    // Reads the last-check day from the file named fileName, or creates the file holding today
    // when there is none. An empty file is reported through the host.
    BdyChecker(const std::string& fileName, CheckerHost& host);
    BdyChecker(const BdyChecker&) = delete;
    BdyChecker& operator=(const BdyChecker&) = delete;

    // One second's step. Allocates nothing unless a pass is due.
    void Tick(BdayDoc& book);

    // Records a pass today.
    void RecordCheck();
    // Forgets the last pass, so that the next tick after the check time runs one again today.
    void ResetCheck();
    // Writes today's day number to the file, whatever day is given, and keeps day in memory.
    void WriteLastCheck(int32_t day);

    void ShowStatus(const char* text);
    // On the event's own day, an entry announced earlier in its window comes once more.
    void RemindOnTheDay(bool on) { m_remindOnTheDay = on; }
    bool RemindsOnTheDay() const { return m_remindOnTheDay; }

    void CheckAll(BdayDoc& book, const BookSettings& settings);
    void CheckEntry(BdayDoc& book, int16_t slot, BdayEntry& entry, const BookSettings& settings);
    void Notify(BdayDoc& book, int16_t slot, BdayEntry& entry, const BookSettings& settings);

    const std::string& FileName() const { return fileName; }
    const DateStamp& LastCheck() const { return lastCheck; }
    const DateStamp& Now() const { return now; }
    const SnoozeList& Snoozed() const { return m_snoozed; }

private:
    void ReadLastCheck();
    // One reading of the clock for now and m_nowYear, so that the two never straddle midnight.
    void TakeNow();

    std::string fileName;
    DateStamp lastCheck;
    // Today and its calendar year for the whole of a tick, its pass included: an announcement
    // left open over midnight leaves the rest of the pass in the day it began with.
    DateStamp now;
    int32_t m_nowYear = 0;
    CheckerHost& m_host;
    SnoozeList m_snoozed;
    bool m_remindOnTheDay = false;
};
