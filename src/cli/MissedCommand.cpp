#include "cli/MissedCommand.h"

#include "book/BdayDoc.h"
#include "calendar/DateStamp.h"
#include "cli/CliBook.h"
#include "cli/CliOptions.h"
#include "cli/CommandMoment.h"
#include "reminder/MissedEvents.h"

#include <cstdint>
#include <cstdio>

int RunMissedCommand(int argc, char* const argv[])
{
    static constexpr const char* kNames[] = {"BOOK"};
    const char* path = nullptr;
    const char* sinceText = nullptr;
    const char* nowText = nullptr;
    const CliOption options[] = {{"--since", &sinceText}, {"--now", &nowText}};
    if (!TakeArguments(argc, argv, options, kNames, &path)) {
        return kExitUsage;
    }
    if (sinceText == nullptr) {
        ReportUsageError("%s: missing --since DAY, the day of the last check", argv[0]);
        return kExitUsage;
    }
    int64_t since = 0;
    if (!ParseNumberOption(argv[0], "--since", sinceText, 0, INT32_MAX, since)) {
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
    for (const MissedEvent& event :
         FindMissedEvents(book, settings, static_cast<int32_t>(since), today.day)) {
        PrintBookText(MissedLine(event));
        std::putchar('\n');
    }
    return FinishOutput() ? kExitOk : kExitFailed;
}
