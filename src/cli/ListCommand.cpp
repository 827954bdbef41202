#include "cli/ListCommand.h"

#include "book/BdayDoc.h"
#include "book/EntryList.h"
#include "cli/CliBook.h"
#include "cli/CliOptions.h"

#include <cstdio>

int RunListCommand(int argc, char* const argv[])
{
    static constexpr const char* kNames[] = {"BOOK"};
    const char* path = nullptr;
    if (!TakeOperands(argc, argv, kNames, 1, &path)) {
        return kExitUsage;
    }
    BdayDoc book;
    if (!LoadBookOrReport(path, book)) {
        return kExitFailed;
    }
    for (const ListedEntry& item : ListEntries(book)) {
        std::printf("%d\t", item.slot);
        PrintBookText(item.line);
        std::putchar('\n');
    }
    return FinishOutput() ? kExitOk : kExitFailed;
}
