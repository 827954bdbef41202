// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ListCommand.h"

#include "book/BdayDoc.h"
#include "book/EntryList.h"
#include "cli/BookCommand.h"
#include "cli/CliJson.h"
#include "cli/CliOptions.h"
#include "cli/CliOutput.h"

#include <cstdio>

int RunListCommand(int argc, char* const argv[])
{
    static constexpr const char* kNames[] = {"BOOK"};
    BookCommand command(kNames);
    if (!command.TakeArguments(argc, argv)) {
        return kExitUsage;
    }
    if (!command.LoadBook()) {
        return kExitFailed;
    }
    JsonValue entries = JsonValue::array();
    for (const ListedEntry& item : ListEntries(command.Book())) {
        if (command.Json()) {
            BdayEntry entry;
            int16_t slot = item.slot;
            command.Book().GetEntry(EntryQuery::At, slot, entry);
            entries.push_back(EntryJson(slot, entry));
            continue;
        }
        std::printf("%d\t", item.slot);
        PrintBookText(item.line);
        std::putchar('\n');
    }
    if (command.Json()) {
        PrintJson(entries);
    }
    return FinishOutput() ? kExitOk : kExitFailed;
}
