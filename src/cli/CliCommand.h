// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/CliOptions.h"

#include <span>
#include <string_view>

// A command of the companion. run gets the command's own arguments, argv[0] being the
// command's name, and gives the exit status.
struct CliCommand
{
    const char* name;
    const char* operands; // as the usage text shows them
    const char* summary;
    // What COMMAND --help shows: the description, and the exit statuses when they differ from
    // those of a command that reads a book (nullptr).
    const char* description;
    // Every option the command takes, in the order its help lists them; the arguments are taken
    // by these.
    std::span<const CliOption> options;
    const char* exitStatus;
    int (*run)(int argc, char* const argv[]);
};

// The command of that name, or nullptr.
const CliCommand* FindCommand(std::string_view name);

// The options the command of that name declares; none for a name that is no command.
std::span<const CliOption> OptionsOf(std::string_view name);

// The usage text with every command, on stdout.
void PrintHelp();

// The usage text of one command, on stdout.
void PrintCommandHelp(const CliCommand& command);

// Whether argument is --help, or -h, which no help lists.
bool IsHelpOption(const char* argument);
bool IsVersionOption(const char* argument);

// Whether the command's arguments ask for its help: --help or -h before any "--".
bool AsksForHelp(int argc, char* const argv[]);
