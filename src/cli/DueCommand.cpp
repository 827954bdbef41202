#include "cli/DueCommand.h"

#include "book/BdayDoc.h"
#include "book/Cp1252.h"
#include "calendar/Clock.h"
#include "calendar/DateStamp.h"
#include "cli/CliBook.h"
#include "cli/CliOptions.h"
#include "reminder/DueCheck.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

bool IsAllowed(const char* option, const char* const* allowed, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (std::strcmp(option, allowed[i]) == 0) {
            return true;
        }
    }
    return false;
}

const char** OptionSlot(ReminderArguments& out, const char* option)
{
    if (std::strcmp(option, "--now") == 0) {
        return &out.now;
    }
    if (std::strcmp(option, "--last-check") == 0) {
        return &out.lastCheck;
    }
    return &out.days;
}

} // namespace

bool TakeReminderArguments(int argc, char* const argv[], const char* const* allowed,
                           size_t allowedCount, ReminderArguments& out)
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
            // "--now=..." and "--now ..." alike; the name is cut at '=' in a copy.
            char name[32] = {};
            const char* equals = std::strchr(argument, '=');
            const size_t length =
                equals != nullptr ? size_t(equals - argument) : std::strlen(argument);
            if (length >= sizeof name) {
                ReportUsageError("%s: unknown option '%s'", command, argument);
                return false;
            }
            std::memcpy(name, argument, length);
            if (!IsAllowed(name, allowed, allowedCount)) {
                ReportUsageError("%s: unknown option '%s'", command, argument);
                return false;
            }
            const char* value = equals != nullptr ? equals + 1 : nullptr;
            if (value == nullptr) {
                if (i + 1 == argc) {
                    ReportUsageError("%s: option '%s' needs a value", command, name);
                    return false;
                }
                value = argv[++i];
            }
            *OptionSlot(out, name) = value;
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
    return true;
}

bool ParseNumberOption(const char* command, const char* option, const char* text, int64_t low,
                       int64_t high, int64_t& value)
{
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(text, &end, 10);
    const bool whole = *text != '\0' && *text != ' ' && *end == '\0' && errno == 0;
    if (!whole || number < low || number > high) {
        ReportUsageError("%s: %s wants a whole number from %lld to %lld, not '%s'", command, option,
                         static_cast<long long>(low), static_cast<long long>(high), text);
        return false;
    }
    value = number;
    return true;
}

bool ParseNowOption(const char* command, const char* text, int64_t& utcSeconds)
{
    if (ParseLocalMoment(text, utcSeconds)) {
        return true;
    }
    ReportUsageError("%s: --now wants a local time \"YYYY-MM-DD HH:MM:SS\", not '%s'", command,
                     text);
    return false;
}

int RunDueCommand(int argc, char* const argv[])
{
    static constexpr const char* kAllowed[] = {"--now", "--last-check"};
    ReminderArguments arguments;
    if (!TakeReminderArguments(argc, argv, kAllowed, 2, arguments)) {
        return kExitUsage;
    }
    int64_t lastCheck = 0;
    if (arguments.lastCheck != nullptr &&
        !ParseNumberOption(argv[0], "--last-check", arguments.lastCheck, 0, INT32_MAX, lastCheck)) {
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
