#include "cli/CliCommand.h"

#include "cli/AutostartCommand.h"
#include "cli/CliOptions.h"
#include "cli/DueCommand.h"
#include "cli/ExportIcsCommand.h"
#include "cli/ImportVcardCommand.h"
#include "cli/ListCommand.h"
#include "cli/MissedCommand.h"
#include "cli/StatsCommand.h"
#include "cli/UpcomingCommand.h"

#include <cstdio>
#include <cstring>

namespace {

// A new command is one more row here and a unit of its own.
constexpr CliCommand kCommands[] = {
    {"list", "BOOK", "the entries of BOOK as the main list orders them: slot, tab, line",
     RunListCommand},
    {"due", "BOOK [--now TIME] [--last-check DAY]",
     "what the daily check would announce at TIME: slot, tab, names", RunDueCommand},
    {"upcoming", "BOOK [--days N] [--now TIME]",
     "occurrences in the next N days, soonest first, with the day announcing starts",
     RunUpcomingCommand},
    {"missed", "BOOK --since DAY [--now TIME]",
     "events no check announced after the last-check DAY: date, names, what it marked",
     RunMissedCommand},
    {"stats", "BOOK SLOT [--now TIME]",
     "the statistics of SLOT as its window shows them; TIME: local \"YYYY-MM-DD HH:MM:SS\"",
     RunStatsCommand},
    {"export-ics", "BOOK [-o FILE]",
     "the book as an iCalendar file of yearly all-day events, to stdout or FILE",
     RunExportIcsCommand},
    {"import-vcard", "BOOK FILE",
     "add the birthdays and anniversaries of a vCard file to free slots of BOOK",
     RunImportVcardCommand},
    {"autostart", "on BOOK | off", "start Datelark with BOOK at every login, or no longer",
     RunAutostartCommand},
};

} // namespace

const CliCommand* FindCommand(std::string_view name)
{
    for (const CliCommand& command : kCommands) {
        if (name == command.name) {
            return &command;
        }
    }
    return nullptr;
}

void PrintHelp()
{
    std::printf("Usage: %s COMMAND [ARGUMENTS]\n"
                "       %s --help | --version\n"
                "\n"
                "Reads Datelark reminder books (.dlk); names are printed in UTF-8.\n"
                "\n"
                "Commands:\n",
                kProgramName, kProgramName);
    int width = 0;
    for (const CliCommand& command : kCommands) {
        const int used =
            static_cast<int>(std::strlen(command.name) + 1 + std::strlen(command.operands));
        width = used > width ? used : width;
    }
    for (const CliCommand& command : kCommands) {
        const int used =
            static_cast<int>(std::strlen(command.name) + 1 + std::strlen(command.operands));
        std::printf("  %s %s%*s  %s\n", command.name, command.operands, width - used, "",
                    command.summary);
    }
    std::printf("\n"
                "Options:\n"
                "  --help     show this text\n"
                "  --version  show the version\n"
                "\n"
                "Exit status: 0 on success, 1 when a book or the entry asked for cannot be read,\n"
                "2 for a usage error, 3 when import-vcard could add only some of the dates.\n");
}
