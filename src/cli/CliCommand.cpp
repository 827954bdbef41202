// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliCommand.h"

#include "cli/AccountsCommand.h"
#include "cli/AutostartCommand.h"
#include "cli/CliOptions.h"
#include "cli/DueCommand.h"
#include "cli/ExportIcsCommand.h"
#include "cli/ImportCarddavCommand.h"
#include "cli/ImportVcardCommand.h"
#include "cli/ListCommand.h"
#include "cli/MissedCommand.h"
#include "cli/PublishCommand.h"
#include "cli/StatsCommand.h"
#include "cli/UpcomingCommand.h"

#include <cstdio>
#include <cstring>

namespace {

// Exit statuses are printed after "Exit status: ", so their first line is shorter.
constexpr const char* kReadingExitStatus =
    "0 on success, 1 when BOOK cannot be read or the output not written, 2\n"
    "for a usage error.";

// The options of the commands, each with what its help says of it.
constexpr CliOption kNow{"--now", "TIME",
                         "answer for the local TIME \"YYYY-MM-DD HH:MM:SS\" instead of\n"
                         "the present moment (one argument, so quote it)",
                         "--now needs a local time \"YYYY-MM-DD HH:MM:SS\""};
// The program's own options, and --help of every command, which is asked for before a command
// takes its arguments (AsksForHelp).
constexpr CliOption kHelpOption{"--help", nullptr, "show this text"};
constexpr CliOption kVersionOption{"--version", nullptr, "show the version"};
constexpr CliOption kProgramOptions[] = {kHelpOption, kVersionOption};
// The usage text's own options are fewer and shorter than a command's: their texts begin
// nearer.
constexpr size_t kProgramTextColumn = 13;
constexpr CliOption kUser{"--user", "NAME",
                          "the user to log in as; the book's accounts or ~/.netrc may name one"};

constexpr CliOption kListOptions[] = {
    {"--json", nullptr, "print one JSON array of the entries, in the same order, instead of lines"},
};
constexpr CliOption kDueOptions[] = {
    {"--last-check", "DAY",
     "the day of the last completed check, a date YYYY-MM-DD or its day\n"
     "number as timer.txt holds it: an event whose window contains it was\n"
     "announced then; without the option, the day in ./timer.txt, or else\n"
     "in the user's own $XDG_STATE_HOME/datelark/timer.txt; with neither,\n"
     "no check has run yet"},
    kNow,
    {"--json", nullptr, "print one JSON array of the due entries instead of lines"},
};
constexpr CliOption kUpcomingOptions[] = {
    {"--days", "N", "look N days ahead, 0 to 65535; without it, the book's days in advance"},
    kNow,
    {"--json", nullptr, "print one JSON array of the occurrences instead of lines"},
};
constexpr CliOption kMissedOptions[] = {
    {"--since", "DAY",
     "the day of the last completed check, a date YYYY-MM-DD or its day\n"
     "number as timer.txt holds it; 0 means none is known and lists nothing;\n"
     "without the option, the day in ./timer.txt, or else in the user's own\n"
     "$XDG_STATE_HOME/datelark/timer.txt"},
    kNow,
    {"--json", nullptr, "print one JSON array of the events instead of lines"},
};
constexpr CliOption kStatsOptions[] = {
    kNow,
    {"--json", nullptr, "print one JSON object of the caption and the four texts instead of lines"},
};
constexpr CliOption kExportIcsOptions[] = {
    {"-o", "FILE", "write FILE, replaced whole or left as it was, instead of stdout",
     "option '-o' needs a file name"},
};
constexpr CliOption kImportCarddavOptions[] = {kUser};
constexpr CliOption kPublishOptions[] = {
    {"--caldav", "URL",
     "the calendar collection, e.g. on Nextcloud\n"
     "https://HOST/remote.php/dav/calendars/USER/CALENDAR/",
     "option '--caldav' needs the calendar's URL"},
    {"--create", nullptr, "make the calendar when there is none at URL"},
    {"--dry-run", nullptr,
     "write nothing; list what would be written, add, change or delete\n"
     "in place of added, changed or deleted"},
    kUser,
};
constexpr CliOption kAccountsOptions[] = {
    {"--caldav", "URL", "the calendar to publish BOOK to; \"\" clears it",
     "option '--caldav' needs the calendar's URL"},
    {"--carddav", "URL", "the address book to import from; \"\" clears it",
     "option '--carddav' needs the address book's URL"},
    {"--user", "NAME", "the user to log in as on both; \"\" clears it"},
    {"--clear", nullptr,
     "clear all three first (the book's id stays), and forget their\n"
     "password in the keyring unless another book names the server and user"},
};

// A new command is one more row here and a unit of its own.
constexpr CliCommand kCommands[] = {
    {"list", "BOOK [--json]", "the entries of BOOK as the main list orders them: slot, tab, line",
     "The entries of BOOK, one line each: the slot number (0 to 63), a tab, and the line the\n"
     "main window shows, \"Last, First  (Kind)\", sorted as the main window sorts them.\n",
     kListOptions, nullptr, RunListCommand},
    {"due", "BOOK [--now TIME] [--last-check DAY] [--json]",
     "what the daily check would announce at TIME: slot, tab, names",
     "The entries the daily check would announce at TIME, in slot order: the slot number, a tab,\n"
     "the first and the last name.\n",
     kDueOptions, nullptr, RunDueCommand},
    {"upcoming", "BOOK [--days N] [--now TIME] [--json]",
     "occurrences in the next N days, soonest first, with the day announcing starts",
     "The birthdays and anniversaries of the next N days, soonest first, one line each with\n"
     "tab-separated fields: the date and weekday of the event, the names, the kind, the years it\n"
     "marks, and the day from which it is announced.\n",
     kUpcomingOptions, nullptr, RunUpcomingCommand},
    {"missed", "BOOK [--since DAY] [--now TIME] [--json]",
     "events no check announced after the last-check DAY: date, names, what it marked",
     "The events that no daily check announced because Datelark was closed: those after DAY and\n"
     "before today whose whole notification window lay in that gap, soonest first, one line\n"
     "each with tab-separated fields: the weekday and date, the names, and what the day marks.\n"
     "Only the kinds the book announces are listed, and only the last ten years of a long gap.\n",
     kMissedOptions, nullptr, RunMissedCommand},
    {"stats", "BOOK SLOT [--now TIME] [--json]",
     "the statistics of SLOT as its window shows them; TIME: local \"YYYY-MM-DD HH:MM:SS\"",
     "The statistics of the entry in SLOT (0 to 63) as its statistics window shows them at TIME:\n"
     "the date and sign, the age today, the caption of the next birthday or anniversary and the\n"
     "age then, the four texts separated by lines holding --.\n",
     kStatsOptions,
     "0 on success, 1 when BOOK cannot be read, SLOT is free or its entry has no\n"
     "kind, 2 for a usage error (a SLOT outside 0 to 63 among them).",
     RunStatsCommand},
    {"export-ics", "BOOK [-o FILE]",
     "the book as an iCalendar file of yearly all-day events, to stdout or FILE",
     "The book as an iCalendar file (RFC 5545) of yearly all-day events with floating dates and\n"
     "stable UIDs; the kinds the book announces get an alarm at the book's check time on the\n"
     "first day of the reminder's notice.\n",
     kExportIcsOptions,
     "0 on success, 1 when BOOK cannot be read or the calendar not written, 2\n"
     "for a usage error.",
     RunExportIcsCommand},
    {"import-vcard",
     "BOOK FILE",
     "add the birthdays and anniversaries of a vCard file to free slots of BOOK",
     "Adds the birthdays and anniversaries of the vCards in FILE to the lowest free slots of\n"
     "BOOK, as the entry editor would store them, and saves BOOK; a BOOK that does not exist\n"
     "yet is made. One line per date on stdout, tab-separated: added or skipped, the slot or -,\n"
     "the names, and the date or the reason. An entry BOOK already holds is not added again.\n"
     "A BOOK that a Datelark window holds with unsaved changes is not written.\n",
     {},
     "0 when every date is in BOOK now, 1 when FILE or BOOK cannot be read, BOOK\n"
     "has no free slot, cannot be saved or is open in Datelark with unsaved changes, 2 for a\n"
     "usage error, 3 when some dates could not be added (BOOK holds the others).",
     RunImportVcardCommand},
    {"import-carddav", "BOOK URL [--user NAME]",
     "import-vcard for every card of the CardDAV address book at URL",
     "Reads every vCard of the CardDAV address book at URL and adds their birthdays and\n"
     "anniversaries to BOOK exactly as import-vcard adds those of a file, with the same lines on\n"
     "stdout. URL must be https://, or http:// to this machine. The password comes from\n"
     "DATELARK_PASSWORD, ~/.netrc or the desktop's keyring, never from the command line.\n",
     kImportCarddavOptions,
     "0 when every date is in BOOK now, 1 when BOOK cannot be read or saved, has\n"
     "no free slot or is open in Datelark with unsaved changes, or the server cannot be reached\n"
     "or refuses, 2 for a usage error, 3 when some dates could not be added (BOOK holds the\n"
     "others).",
     RunImportCarddavCommand},
    {"publish", "BOOK [--caldav URL] [--create] [--dry-run] [--user NAME]",
     "make the CalDAV calendar at URL hold the book's events, writing only what changed",
     "Makes the CalDAV calendar at URL hold exactly the events of BOOK, one calendar object each\n"
     "as export-ics writes them, named after its UID and marked X-DATELARK-BOOK with the book's\n"
     "own id. It reads what the calendar holds and writes only the difference, and touches only\n"
     "the events published for this book: those of other books and other programs stay as they\n"
     "are. One line per event written on stdout, tab-separated: added, changed or deleted, the\n"
     "UID and the summary. URL must be https://, or http:// to this machine; without --caldav\n"
     "it is the calendar the book's accounts name. The password comes from\n"
     "DATELARK_PASSWORD, ~/.netrc or the desktop's keyring, never from the command line.\n",
     kPublishOptions,
     "0 when the calendar holds the book's events, 1 when BOOK cannot be read,\n"
     "the server cannot be reached or refuses (what was and was not written is listed), 2 for\n"
     "a usage error (a URL with a password in it, plain http:// to another machine).",
     RunPublishCommand},
    {"accounts", "BOOK [--caldav URL] [--carddav URL] [--user NAME] [--clear]",
     "show or set the CalDAV calendar and CardDAV address book BOOK is kept in step with",
     "Shows, or sets and then shows, the servers BOOK is kept in step with, one line each,\n"
     "tab-separated: id and the book's own id (made at its first publish, it marks the events\n"
     "published for BOOK), caldav and the calendar's URL, carddav and the address book's URL,\n"
     "user and the user to log in as. They are kept for the user in\n"
     "~/.config/datelark/accounts.conf, by BOOK's file, never in BOOK; the password is kept\n"
     "in the desktop's keyring, never here.\n",
     kAccountsOptions,
     "0 on success, 1 when BOOK is no readable book or the settings cannot be\n"
     "read or written, 2 for a usage error (a URL publish would refuse).",
     RunAccountsCommand},
    {"autostart",
     "on BOOK | off",
     "start Datelark with BOOK at every login, or no longer",
     "on BOOK writes the desktop's login entry for the user, so that every login starts Datelark\n"
     "with BOOK in the book's folder; off removes it.\n",
     {},
     "0 on success, 1 when BOOK is no readable book or the entry cannot be\n"
     "written or removed, 2 for a usage error.",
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

std::span<const CliOption> OptionsOf(std::string_view name)
{
    const CliCommand* command = FindCommand(name);
    return command == nullptr ? std::span<const CliOption>() : command->options;
}

void PrintHelp()
{
    std::printf("Usage: %s COMMAND [ARGUMENTS]\n"
                "       %s --help | --version\n"
                "\n"
                "Reads Datelark reminder books (.dlk); names are printed in UTF-8.\n"
                "\n"
                "Commands (COMMAND --help tells more):\n",
                kProgramName, kProgramName);
    for (const CliCommand& command : kCommands) {
        std::printf("  %s %s\n      %s\n", command.name, command.operands, command.summary);
    }
    std::fputs("\nOptions:\n", stdout);
    for (const CliOption& option : kProgramOptions) {
        std::fputs(OptionHelp(option, kProgramTextColumn).c_str(), stdout);
    }
    std::printf("\n"
                "Exit status: 0 on success, 1 when a book or the entry asked for cannot be read\n"
                "or a server cannot be reached or refuses, 2 for a usage error, 3 when\n"
                "import-vcard or import-carddav could add only some of the dates.\n");
}

void PrintCommandHelp(const CliCommand& command)
{
    std::printf("Usage: %s %s %s\n\n%s\nOptions:\n", kProgramName, command.name, command.operands,
                command.description);
    for (const CliOption& option : command.options) {
        std::fputs(OptionHelp(option).c_str(), stdout);
    }
    std::fputs(OptionHelp(kHelpOption).c_str(), stdout);
    std::printf("\nExit status: %s\n",
                command.exitStatus != nullptr ? command.exitStatus : kReadingExitStatus);
}

bool IsHelpOption(const char* argument)
{
    return std::strcmp(argument, kHelpOption.name) == 0 || std::strcmp(argument, "-h") == 0;
}

bool IsVersionOption(const char* argument)
{
    return std::strcmp(argument, kVersionOption.name) == 0;
}

bool AsksForHelp(int argc, char* const argv[])
{
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (IsHelpOption(argv[i])) {
            return true;
        }
    }
    return false;
}
