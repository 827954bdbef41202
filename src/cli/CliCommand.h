#pragma once

#include <string_view>

// A command of the companion. run gets the command's own arguments, argv[0] being the
// command's name, and gives the exit status.
struct CliCommand
{
    const char* name;
    const char* operands; // as the usage text shows them
    const char* summary;
    int (*run)(int argc, char* const argv[]);
};

// The command of that name, or nullptr.
const CliCommand* FindCommand(std::string_view name);

// The usage text with every command, on stdout.
void PrintHelp();
