// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// A command of the companion. run gets the command's own arguments, argv[0] being the
// command's name, and gives the exit status.
struct CliCommand
{
    const char* name;
    const char* operands; // as the usage text shows them
    const char* summary;
    // What COMMAND --help shows: the description, the lines of the command's own options,
    // whether it takes --now, what --json prints instead of lines (nullptr: no --json), and
    // the exit statuses when they differ from those of a command that reads a book.
    const char* description;
    const char* options;
    bool takesNow;
    const char* jsonPrints;
    const char* exitStatus;
    int (*run)(int argc, char* const argv[]);
};

// The command of that name, or nullptr.
const CliCommand* FindCommand(std::string_view name);

// The usage text with every command, on stdout.
void PrintHelp();

// The usage text of one command, on stdout.
void PrintCommandHelp(const CliCommand& command);

// Whether the command's arguments ask for its help: --help or -h before any "--".
bool AsksForHelp(int argc, char* const argv[]);
