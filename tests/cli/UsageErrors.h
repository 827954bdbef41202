// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/RunProgram.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// A mistake on the command line, and what the companion says of it after "datelark-cli: ".
struct UsageError
{
    const char* name;
    std::vector<std::string> args;
    std::string message;
};

using CliRunner = std::function<ProgramResult(const std::vector<std::string>& args)>;

// Each mistake ends with exit status 2, nothing on stdout, and on stderr the message and the
// line that points to --help.
inline void ExpectUsageErrors(const std::vector<UsageError>& mistakes, const CliRunner& run)
{
    for (const UsageError& mistake : mistakes) {
        SCOPED_TRACE(mistake.name);
        const ProgramResult result = run(mistake.args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "datelark-cli: " + mistake.message +
                                  "\nTry 'datelark-cli --help' for more information.\n");
    }
}
