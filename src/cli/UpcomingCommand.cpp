#include "cli/UpcomingCommand.h"

#include "book/BdayDoc.h"
#include "book/Cp1252.h"
#include "book/EntryList.h"
#include "calendar/CalendarNames.h"
#include "calendar/Clock.h"
#include "calendar/DateStamp.h"
#include "cli/CliBook.h"
#include "cli/CliOptions.h"
#include "cli/CommandMoment.h"
#include "reminder/DueCheck.h"
#include "resources/StringTable.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Upcoming
{
    int32_t eventDay;
    int32_t windowStart;
    int16_t slot;
    BdayEntry entry;
};

// "YYYY-MM-DD Weekday"
void PrintDay(int32_t dayNumber)
{
    const DateFields date = DateOfDay(dayNumber);
    DateStamp stamp;
    stamp.day = dayNumber;
    const char* weekday = FindString(WeekdayNameId(stamp.DayOfWeek()));
    std::printf("%04d-%02d-%02d ", static_cast<int>(date.year), static_cast<int>(date.month),
                static_cast<int>(date.day));
    PrintBookText(weekday != nullptr ? weekday : "?");
}

void PrintUpcoming(const Upcoming& item)
{
    PrintDay(item.eventDay);
    std::putchar('\t');
    PrintBookText(FieldText(item.entry.firstName));
    std::putchar(' ');
    PrintBookText(FieldText(item.entry.lastName));
    const int years = DateOfDay(item.eventDay).year - item.entry.date.year;
    std::printf("\t%s\t%d %s\tannounced from ", KindText(item.entry), years,
                years == 1 || years == -1 ? "year" : "years");
    PrintDay(item.windowStart);
    std::putchar('\n');
}

} // namespace

int RunUpcomingCommand(int argc, char* const argv[])
{
    static constexpr const char* kNames[] = {"BOOK"};
    const char* path = nullptr;
    const char* daysText = nullptr;
    const char* nowText = nullptr;
    const CliOption options[] = {{"--days", &daysText}, {"--now", &nowText}};
    if (!TakeArguments(argc, argv, options, kNames, &path)) {
        return kExitUsage;
    }
    int64_t days = 0;
    if (daysText != nullptr && !ParseNumberOption(argv[0], "--days", daysText, 0, 65'535, days)) {
        return kExitUsage;
    }
    CommandMoment moment;
    if (!moment.Install(argv[0], nowText)) {
        return kExitUsage;
    }

    BdayDoc book;
    BookSettings settings;
    if (!LoadBookAndSettings(path, book, settings)) {
        return kExitFailed;
    }
    if (daysText == nullptr) {
        days = settings.daysAhead;
    }
    DateStamp today;
    today.SetNow();
    const int32_t year = CurrentLocalYear();

    std::vector<Upcoming> upcoming;
    int16_t slot = 0;
    BdayEntry entry;
    for (int16_t found = book.GetEntry(EntryQuery::First, slot, entry); found != 0;
         found = book.GetEntry(EntryQuery::Next, slot, entry)) {
        // The decision gives the occurrence and the window whatever its verdict.
        const DueDecision decision = DecideDue(entry, settings, year, today.day, 0);
        if (decision.verdict != DueVerdict::InvalidDate && decision.eventDay - today.day <= days) {
            upcoming.push_back({decision.eventDay, decision.windowStart, slot, entry});
        }
    }
    std::stable_sort(upcoming.begin(), upcoming.end(),
                     [](const Upcoming& a, const Upcoming& b) { return a.eventDay < b.eventDay; });
    for (const Upcoming& item : upcoming) {
        PrintUpcoming(item);
    }
    return FinishOutput() ? kExitOk : kExitFailed;
}
