// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"

#include <cstdio>
#include <new>
#include <stdexcept>

int main(int argc, char* argv[])
{
    if (argc < 2) {
        ReportUsageError("missing command");
        return kExitUsage;
    }
    const char* first = argv[1];
    if (IsHelpOption(first)) {
        PrintHelp();
        return std::fflush(stdout) == 0 ? kExitOk : kExitFailed;
    }
    if (IsVersionOption(first)) {
        std::printf("%s %s\n", kProgramName, DATELARK_VERSION);
        return std::fflush(stdout) == 0 ? kExitOk : kExitFailed;
    }
    if (first[0] == '-') {
        ReportUsageError("unknown option '%s'", first);
        return kExitUsage;
    }
    const CliCommand* command = FindCommand(first);
    if (command == nullptr) {
        ReportUsageError("unknown command '%s'", first);
        return kExitUsage;
    }
    if (AsksForHelp(argc - 1, argv + 1)) {
        PrintCommandHelp(*command);
        return std::fflush(stdout) == 0 ? kExitOk : kExitFailed;
    }
    // Whatever a command was doing when memory ran out, what it wrote stays as it was: every
    // file is replaced whole or not at all.
    try {
        return command->run(argc - 1, argv + 1);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    std::fflush(stdout);
    std::fprintf(stderr, "%s: out of memory\n", kProgramName);
    return kExitFailed;
}
