// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/MissedCommand.h"

#include "book/BdayDoc.h"
#include "cli/BookCommand.h"
#include "cli/CliJson.h"
#include "cli/CliOptions.h"
#include "cli/CliOutput.h"
#include "reminder/MissedEvents.h"
#include "reminder/UserState.h"
#include "text/Cp1252.h"

#include <cstdint>
#include <cstdio>

namespace {

JsonValue MissedJson(const MissedEvent& event)
{
    return {
        {"slot", event.slot},
        {"firstName", BookString(event.firstName)},
        {"lastName", BookString(event.lastName)},
        {"kind", KindName(event.kind)},
        {"occurs", IsoDay(event.eventDay)},
        {"weekday", BookString(WeekdayOf(event.eventDay))},
        {"years", event.years ? JsonValue(*event.years) : JsonValue(nullptr)},
    };
}

} // namespace

int RunMissedCommand(int argc, char* const argv[])
{
    static constexpr const char* kNames[] = {"BOOK"};
    BookCommand command(kNames);
    if (!command.TakeArguments(argc, argv)) {
        return kExitUsage;
    }
    const char* sinceText = command.Given().Value("--since");
    int32_t since = 0;
    // Without a day, the window's own: the one in this folder or the user's.
    const std::string lastCheckFile = sinceText == nullptr ? FindLastCheckFile() : "";
    if (sinceText == nullptr && !ReadLastCheckDay(lastCheckFile, since)) {
        ReportUsageError("%s: missing --since DAY, the day of the last check", command.Name());
        return kExitUsage;
    }
    if (sinceText != nullptr && !ParseDayOption(command.Name(), "--since", sinceText, since)) {
        return kExitUsage;
    }
    if (!command.LoadBook()) {
        return kExitFailed;
    }
    JsonValue items = JsonValue::array();
    for (const MissedEvent& event :
         FindMissedEvents(command.Book(), command.Settings(), since, command.Now().day)) {
        if (command.Json()) {
            items.push_back(MissedJson(event));
            continue;
        }
        // The line shows the names' controls as '?' already, so its tabs are the separators.
        std::printf("%s\n", Cp1252ToUtf8(MissedLine(event, "\t", MissedDate::Iso)).c_str());
    }
    if (command.Json()) {
        PrintJson(items);
    }
    return FinishOutput() ? kExitOk : kExitFailed;
}
