#include "cli/DueCommand.h"

#include "book/BdayDoc.h"
#include "book/Cp1252.h"
#include "calendar/Clock.h"
#include "calendar/DateStamp.h"
#include "cli/CliBook.h"
#include "cli/CliOptions.h"
#include "cli/CommandMoment.h"
#include "reminder/DueCheck.h"

#include <cstdint>
#include <cstdio>

int RunDueCommand(int argc, char* const argv[])
{
    static constexpr const char* kNames[] = {"BOOK"};
    const char* path = nullptr;
    const char* nowText = nullptr;
    const char* lastCheckText = nullptr;
    const CliOption options[] = {{"--now", &nowText}, {"--last-check", &lastCheckText}};
    if (!TakeArguments(argc, argv, options, kNames, &path)) {
        return kExitUsage;
    }
    int64_t lastCheck = 0;
    if (lastCheckText != nullptr &&
        !ParseNumberOption(argv[0], "--last-check", lastCheckText, 0, INT32_MAX, lastCheck)) {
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
    DateStamp today;
    today.SetNow();
    const int32_t year = CurrentLocalYear();

    int16_t slot = 0;
    BdayEntry entry;
    for (int16_t found = book.GetEntry(EntryQuery::First, slot, entry); found != 0;
         found = book.GetEntry(EntryQuery::Next, slot, entry)) {
        const DueDecision decision =
            DecideDue(entry, settings, year, today.day, static_cast<int32_t>(lastCheck));
        if (decision.verdict != DueVerdict::Due) {
            continue;
        }
        std::printf("%d\t", slot);
        PrintBookText(FieldText(entry.firstName));
        std::putchar(' ');
        PrintBookText(FieldText(entry.lastName));
        std::putchar('\n');
    }
    return FinishOutput() ? kExitOk : kExitFailed;
}
