// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/DueCommand.h"

#include "book/BdayDoc.h"
#include "cli/BookCommand.h"
#include "cli/CliJson.h"
#include "cli/CliOptions.h"
#include "cli/CliOutput.h"
#include "reminder/DueCheck.h"
#include "reminder/UserState.h"
#include "text/Cp1252.h"

#include <cstdint>
#include <cstdio>

int RunDueCommand(int argc, char* const argv[])
{
    static constexpr const char* kNames[] = {"BOOK"};
    BookCommand command(kNames);
    if (!command.TakeArguments(argc, argv)) {
        return kExitUsage;
    }
    const char* lastCheckText = command.Given().Value("--last-check");
    int32_t lastCheck = 0;
    if (lastCheckText != nullptr &&
        !ParseDayOption(command.Name(), "--last-check", lastCheckText, lastCheck)) {
        return kExitUsage;
    }
    // The window's own day, as the desktop's start or the one in this folder keeps it.
    if (lastCheckText == nullptr) {
        ReadLastCheckDay(FindLastCheckFile(), lastCheck);
    }
    if (!command.LoadBook()) {
        return kExitFailed;
    }

    JsonValue due = JsonValue::array();
    int16_t slot = 0;
    BdayEntry entry;
    const BdayDoc& book = command.Book();
    for (int16_t found = book.GetEntry(EntryQuery::First, slot, entry); found != 0;
         found = book.GetEntry(EntryQuery::Next, slot, entry)) {
        const DueDecision decision =
            DecideDue(entry, command.Settings(), command.Year(), command.Now().day, lastCheck);
        if (decision.verdict != DueVerdict::Due) {
            continue;
        }
        if (command.Json()) {
            JsonValue item = EntryJson(slot, entry);
            item["occurs"] = IsoDay(decision.eventDay);
            item["announcedFrom"] = IsoDay(decision.windowStart);
            due.push_back(std::move(item));
            continue;
        }
        std::printf("%d\t", slot);
        PrintBookText(FieldText(entry.firstName));
        std::putchar(' ');
        PrintBookText(FieldText(entry.lastName));
        std::putchar('\n');
    }
    if (command.Json()) {
        PrintJson(due);
    }
    return FinishOutput() ? kExitOk : kExitFailed;
}
