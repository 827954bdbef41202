#pragma once

#include <cstddef>

inline constexpr const char* kProgramName = "datelark-cli";

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1; // a book could not be read, or the output not written
inline constexpr int kExitUsage = 2;

// One line naming the mistake, one pointing to --help, both on stderr.
void ReportUsageError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Takes exactly count operands of a command from argv[1..argc-1] into operands. An argument
// "--" ends the options, so a book named "-x.dlk" can still be given; the command has no
// options of its own yet, so any other argument starting with '-' is refused. Reports a usage
// error and gives false when the arguments do not fit.
bool TakeOperands(int argc, char* const argv[], const char* const* names, size_t count,
                  const char** operands);
