#include "cli/CliOptions.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

void ReportUsageError(const char* format, ...)
{
    std::fprintf(stderr, "%s: ", kProgramName);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fprintf(stderr, "\nTry '%s --help' for more information.\n", kProgramName);
}

bool TakeOperands(int argc, char* const argv[], const char* const* names, size_t count,
                  const char** operands)
{
    const char* command = argv[0];
    size_t taken = 0;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (!optionsEnded && std::strcmp(argument, "--") == 0) {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && argument[0] == '-' && argument[1] != '\0') {
            ReportUsageError("%s: unknown option '%s'", command, argument);
            return false;
        }
        if (taken == count) {
            ReportUsageError("%s: unexpected argument '%s'", command, argument);
            return false;
        }
        operands[taken++] = argument;
    }
    if (taken < count) {
        ReportUsageError("%s: missing %s", command, names[taken]);
        return false;
    }
    return true;
}
