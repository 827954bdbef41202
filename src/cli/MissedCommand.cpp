#include "cli/MissedCommand.h"

#include "book/BdayDoc.h"
#include "calendar/Clock.h"
#include "calendar/DateStamp.h"
#include "cli/CliBook.h"
#include "cli/CliOptions.h"
#include "cli/DueCommand.h"
#include "reminder/MissedEvents.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace {

struct MissedArguments
{
    const char* book = nullptr;
    const char* since = nullptr;
    const char* now = nullptr;
};

// The value of "--name=value" or "--name value" when argument is that option; nullptr with
// matched false when it is another.
const char* OptionValue(const char* name, int argc, char* const argv[], int& i, bool& matched)
{
    const size_t length = std::strlen(name);
    const char* argument = argv[i];
    matched = std::strncmp(argument, name, length) == 0 &&
              (argument[length] == '\0' || argument[length] == '=');
    if (!matched) {
        return nullptr;
    }
    if (argument[length] == '=') {
        return argument + length + 1;
    }
    return i + 1 < argc ? argv[++i] : nullptr;
}

bool TakeMissedArguments(int argc, char* const argv[], MissedArguments& out)
{
    const char* command = argv[0];
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (!optionsEnded && std::strcmp(argument, "--") == 0) {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && argument[0] == '-' && argument[1] != '\0') {
            bool matched = false;
            const char** slot = &out.since;
            const char* value = OptionValue("--since", argc, argv, i, matched);
            if (!matched) {
                slot = &out.now;
                value = OptionValue("--now", argc, argv, i, matched);
            }
            if (!matched) {
                ReportUsageError("%s: unknown option '%s'", command, argument);
                return false;
            }
            if (value == nullptr) {
                ReportUsageError("%s: option '%.*s' needs a value", command,
                                 static_cast<int>(std::strcspn(argument, "=")), argument);
                return false;
            }
            *slot = value;
            continue;
        }
        if (out.book != nullptr) {
            ReportUsageError("%s: unexpected argument '%s'", command, argument);
            return false;
        }
        out.book = argument;
    }
    if (out.book == nullptr) {
        ReportUsageError("%s: missing BOOK", command);
        return false;
    }
    if (out.since == nullptr) {
        ReportUsageError("%s: missing --since DAY, the day of the last check", command);
        return false;
    }
    return true;
}

} // namespace

int RunMissedCommand(int argc, char* const argv[])
{
    MissedArguments arguments;
    if (!TakeMissedArguments(argc, argv, arguments)) {
        return kExitUsage;
    }
    int64_t since = 0;
    if (!ParseNumberOption(argv[0], "--since", arguments.since, 0, INT32_MAX, since)) {
        return kExitUsage;
    }
    int64_t moment = 0;
    if (arguments.now != nullptr && !ParseNowOption(argv[0], arguments.now, moment)) {
        return kExitUsage;
    }
    FixedClock fixed(moment);
    std::optional<ScopedClock> installed;
    if (arguments.now != nullptr) {
        installed.emplace(fixed);
    }

    BdayDoc book;
    if (!LoadBookOrReport(arguments.book, book)) {
        return kExitFailed;
    }
    BookSettings settings;
    book.GetSettings(settings);
    DateStamp today;
    today.SetNow();
    for (const MissedEvent& event :
         FindMissedEvents(book, settings, static_cast<int32_t>(since), today.day)) {
        PrintBookText(MissedLine(event));
        std::putchar('\n');
    }
    return FinishOutput() ? kExitOk : kExitFailed;
}
