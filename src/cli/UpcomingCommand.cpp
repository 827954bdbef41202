// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/UpcomingCommand.h"

#include "book/BdayDoc.h"
#include "book/EntryDate.h"
#include "book/EntryList.h"
#include "calendar/DateStamp.h"
#include "cli/BookCommand.h"
#include "cli/CliJson.h"
#include "cli/CliOptions.h"
#include "cli/CliOutput.h"
#include "reminder/DueCheck.h"
#include "text/Cp1252.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

struct Upcoming
{
    int32_t eventDay;
    int32_t windowStart;
    int16_t slot;
    BdayEntry entry;
};

// None for a date without a year, an invalid one, or an occurrence before the date itself.
std::optional<int64_t> YearsMarked(const Upcoming& item)
{
    return YearsMarkedIn(item.entry, DateOfDay(item.eventDay).year);
}

JsonValue YearsJson(const std::optional<int64_t>& years)
{
    return years ? JsonValue(*years) : JsonValue(nullptr);
}

// "YYYY-MM-DD Weekday"
void PrintDay(int32_t dayNumber)
{
    std::printf("%s ", IsoDay(dayNumber).c_str());
    PrintBookText(WeekdayOf(dayNumber));
}

void PrintUpcoming(const Upcoming& item)
{
    PrintDay(item.eventDay);
    std::putchar('\t');
    PrintBookText(FieldText(item.entry.firstName));
    std::putchar(' ');
    PrintBookText(FieldText(item.entry.lastName));
    std::printf("\t%s\t", KindText(item.entry));
    if (const std::optional<int64_t> years = YearsMarked(item)) {
        std::printf("%lld %s", static_cast<long long>(*years), *years == 1 ? "year" : "years");
    } else {
        std::printf("%s", NoYearsText(item.entry));
    }
    std::printf("\tannounced from ");
    PrintDay(item.windowStart);
    std::putchar('\n');
}

JsonValue UpcomingJson(const Upcoming& item)
{
    return {
        {"slot", item.slot},
        {"firstName", BookString(FieldText(item.entry.firstName))},
        {"lastName", BookString(FieldText(item.entry.lastName))},
        {"kind", KindName(KindOf(item.entry))},
        {"occurs", IsoDay(item.eventDay)},
        {"weekday", BookString(WeekdayOf(item.eventDay))},
        {"years", YearsJson(YearsMarked(item))},
        {"announcedFrom", IsoDay(item.windowStart)},
    };
}

} // namespace

int RunUpcomingCommand(int argc, char* const argv[])
{
    static constexpr const char* kNames[] = {"BOOK"};
    BookCommand command(kNames);
    if (!command.TakeArguments(argc, argv)) {
        return kExitUsage;
    }
    const char* daysText = command.Given().Value("--days");
    int64_t days = 0;
    if (daysText != nullptr &&
        !ParseNumberOption(command.Name(), "--days", daysText, 0, 65'535, days)) {
        return kExitUsage;
    }
    if (!command.LoadBook()) {
        return kExitFailed;
    }
    if (daysText == nullptr) {
        days = command.Settings().daysAhead;
    }
    const int32_t today = command.Now().day;

    std::vector<Upcoming> upcoming;
    int16_t slot = 0;
    BdayEntry entry;
    const BdayDoc& book = command.Book();
    for (int16_t found = book.GetEntry(EntryQuery::First, slot, entry); found != 0;
         found = book.GetEntry(EntryQuery::Next, slot, entry)) {
        // The decision gives the occurrence and the window whatever its verdict.
        const DueDecision decision = DecideDue(entry, command.Settings(), command.Year(), today, 0);
        if (decision.verdict != DueVerdict::InvalidDate && decision.eventDay - today <= days) {
            upcoming.push_back({decision.eventDay, decision.windowStart, slot, entry});
        }
    }
    std::stable_sort(upcoming.begin(), upcoming.end(),
                     [](const Upcoming& a, const Upcoming& b) { return a.eventDay < b.eventDay; });
    if (command.Json()) {
        JsonValue items = JsonValue::array();
        for (const Upcoming& item : upcoming) {
            items.push_back(UpcomingJson(item));
        }
        PrintJson(items);
    } else {
        for (const Upcoming& item : upcoming) {
            PrintUpcoming(item);
        }
    }
    return FinishOutput() ? kExitOk : kExitFailed;
}
